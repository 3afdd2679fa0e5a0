/*
 * Registers asset ids from file names and from a material table that is loaded on first use and
 * then cached per folder. Declaring the materials goes through the same cache, so the table used
 * for drawing and the declared ids agree.
 */
#include "engine/render/AssetCatalog.h"

#include <filesystem>
#include <map>

#include "engine/render/RenderMaterial.h"
#include "platform/Assets.h"
#include "platform/Log.h"

namespace AssetCatalog {
namespace {

void declareFolder(AssetKind kind, const std::filesystem::path& folder, const std::string& extension) {
  // With the error code, a folder that can't be opened gives an empty range instead of an
  // exception.
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
    if (entry.path().extension() == extension) Assets::declare(kind, entry.path().stem().string());
}

}  // namespace

const MaterialTable& materials(const std::string& assetsDir) {
  static std::map<std::string, MaterialTable> tables;
  // The entry is added before loading, so a failed load isn't tried again. Map nodes don't move,
  // which keeps returned references valid when another folder is added.
  auto [it, added] = tables.try_emplace(assetsDir);
  if (added) {
    std::string error;
    if (!it->second.loadDefaultsAndFile(assetsDir + "/materials.json", error))
      Log::line("materials not loaded, using the built-in ones: " + error);
  }
  return it->second;
}

void declareAll(const std::string& assetsDir) {
  declareFolder(AssetKind::Sprite, std::filesystem::path(assetsDir) / "sprites", ".png");
  declareFolder(AssetKind::AudioClip, std::filesystem::path(assetsDir) / "sounds", ".wav");
  for (const std::string& id : materials(assetsDir).ids()) Assets::declare(AssetKind::Material, id);
}

}  // namespace AssetCatalog

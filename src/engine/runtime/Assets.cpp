/*
 * Keeps the declared asset ids of each kind, so that references can be checked. A kind with
 * nothing declared accepts every id; checking starts with its first declare().
 */
#include "platform/Assets.h"

#include <map>
#include <set>

namespace {
std::map<AssetKind, std::set<std::string, std::less<>>>& catalog() {
  // Built on first use, so declare() also works while other files' statics are still being
  // initialised.
  static std::map<AssetKind, std::set<std::string, std::less<>>> c;
  return c;
}
}  // namespace

namespace Assets {

void declare(AssetKind kind, std::string id) { catalog()[kind].insert(std::move(id)); }

bool known(AssetKind kind, std::string_view id) {
  auto it = catalog().find(kind);
  if (it == catalog().end() || it->second.empty()) return true;
  return it->second.find(id) != it->second.end();
}

const char* kindName(AssetKind kind) {
  switch (kind) {
    case AssetKind::Sprite:
      return "sprite";
    case AssetKind::Material:
      return "material";
    case AssetKind::AudioClip:
      return "clip";
    case AssetKind::Texture:
      return "texture";
  }
  return "asset";
}

std::vector<std::string> ids(AssetKind kind) {
  auto it = catalog().find(kind);
  if (it == catalog().end()) return {};
  // Copied from a set, so the ids come out sorted and without duplicates.
  return {it->second.begin(), it->second.end()};
}

}  // namespace Assets

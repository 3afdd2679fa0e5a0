#pragma once
// Asset references by string id: sprites, materials, audio clips, textures. Scene files name
// them by id; an id that names no known asset loads as a placeholder with one log line and
// reads back as the same id.

#include <string>
#include <string_view>
#include <vector>

enum class AssetKind { Sprite, Material, AudioClip, Texture };

template <AssetKind K>
struct AssetRef {
  std::string id;
  bool empty() const { return id.empty(); }
  bool operator==(const AssetRef&) const = default;
};

using Sprite = AssetRef<AssetKind::Sprite>;
using Material = AssetRef<AssetKind::Material>;
using AudioClip = AssetRef<AssetKind::AudioClip>;
using Texture = AssetRef<AssetKind::Texture>;

namespace Assets {

// Declares an id as known (the renderer and mixer register what they load).
void declare(AssetKind kind, std::string id);
// True when the id is declared, or when nothing of this kind has been declared at all.
bool known(AssetKind kind, std::string_view id);
const char* kindName(AssetKind kind);
std::vector<std::string> ids(AssetKind kind);

}  // namespace Assets

#pragma once
// GPU textures of the game's pictures: sprites by asset id (sprites/<id>.png under the assets
// folder) and pictures decoded from downloaded bytes.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/Math.h"

struct GpuTexture {
  unsigned id = 0;  // GL name; 0 = none
  int width = 0, height = 0;
  bool opaque = false;  // every texel fully opaque: nothing drawn under it shows through
  // The widest box of opaque texels about the centre, a texel in from where see-through ones
  // begin (filtering reads that far): left, top, right, bottom in uv; empty when none.
  Vec4 core{0, 0, 0, 0};
};

class TextureCache {
 public:
  TextureCache() = default;
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  void setAssetsDir(const std::string& dir) { assetsDir_ = dir; }

  // The sprite of an id, loaded on first use. An id without a picture gives a texture of 0
  // and fills `error` once (the caller logs it); later calls stay quiet.
  GpuTexture sprite(const std::string& id, std::string* error = nullptr);

  // Uploads RGBA pixels (rows from the top) under a key, replacing an earlier upload.
  GpuTexture upload(const std::string& key, const std::vector<uint8_t>& rgba, int width, int height);
  // A texture uploaded under key, or none.
  GpuTexture find(const std::string& key) const;
  void release(const std::string& key);

 private:
  std::string assetsDir_;
  std::map<std::string, GpuTexture> sprites_;
  std::map<std::string, GpuTexture> uploads_;
};

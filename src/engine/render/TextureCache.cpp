#include "engine/render/TextureCache.h"

#include <epoxy/gl.h>

#include "engine/desktop/ImageFile.h"

namespace {

GpuTexture createTexture(const std::vector<uint8_t>& rgba, int width, int height) {
  GpuTexture t;
  t.width = width;
  t.height = height;
  glGenTextures(1, &t.id);
  glBindTexture(GL_TEXTURE_2D, t.id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return t;
}

void destroy(GpuTexture& t) {
  if (t.id) glDeleteTextures(1, &t.id);
  t = {};
}

}  // namespace

TextureCache::~TextureCache() {
  for (auto& [key, t] : sprites_) destroy(t);
  for (auto& [key, t] : uploads_) destroy(t);
}

GpuTexture TextureCache::sprite(const std::string& id, std::string* error) {
  auto it = sprites_.find(id);
  if (it != sprites_.end()) return it->second;
  GpuTexture t;
  std::vector<uint8_t> rgba;
  int w = 0, h = 0;
  std::string why;
  // Ids are names, not paths: nothing outside the sprites folder is read.
  const bool plainName = !id.empty() && id.find('/') == std::string::npos && id.find('\\') == std::string::npos &&
                         id.find("..") == std::string::npos;
  if (plainName && ImageFile::load(assetsDir_ + "/sprites/" + id + ".png", rgba, w, h, why))
    t = createTexture(rgba, w, h);
  else if (error)
    *error = "no picture for sprite \"" + id + "\"" + (why.empty() ? "" : ": " + why);
  sprites_[id] = t;
  return t;
}

GpuTexture TextureCache::upload(const std::string& key, const std::vector<uint8_t>& rgba, int width, int height) {
  release(key);
  if (width <= 0 || height <= 0 || rgba.size() < size_t(width) * height * 4) return {};
  return uploads_[key] = createTexture(rgba, width, height);
}

GpuTexture TextureCache::find(const std::string& key) const {
  auto it = uploads_.find(key);
  return it == uploads_.end() ? GpuTexture{} : it->second;
}

void TextureCache::release(const std::string& key) {
  auto it = uploads_.find(key);
  if (it == uploads_.end()) return;
  destroy(it->second);
  uploads_.erase(it);
}

#include "engine/render/TextureCache.h"

#include <epoxy/gl.h>

#include <algorithm>

#include "engine/desktop/ImageFile.h"

namespace {

// The next smaller mip level: each pixel the mean of the (up to) 2x2 pixels it covers.
std::vector<uint8_t> halve(const std::vector<uint8_t>& rgba, int width, int height, int& outW, int& outH) {
  outW = std::max(1, width / 2);
  outH = std::max(1, height / 2);
  std::vector<uint8_t> out(size_t(outW) * size_t(outH) * 4);
  for (int y = 0; y < outH; ++y) {
    const int y0 = std::min(2 * y, height - 1), y1 = std::min(2 * y + 1, height - 1);
    for (int x = 0; x < outW; ++x) {
      const int x0 = std::min(2 * x, width - 1), x1 = std::min(2 * x + 1, width - 1);
      for (int c = 0; c < 4; ++c) {
        auto at = [&](int px, int py) {
          return unsigned(rgba[(size_t(py) * size_t(width) + size_t(px)) * 4 + size_t(c)]);
        };
        out[(size_t(y) * size_t(outW) + size_t(x)) * 4 + size_t(c)] =
            uint8_t((at(x0, y0) + at(x1, y0) + at(x0, y1) + at(x1, y1) + 2) / 4);
      }
    }
  }
  return out;
}

// The mip levels are made here rather than by glGenerateMipmap: a software driver builds and
// compiles a blit program for that on first use, a tenth of a second before the first frame.
void uploadWithMips(const std::vector<uint8_t>& rgba, int width, int height) {
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  std::vector<uint8_t> level = rgba;
  int w = width, h = height;
  for (int i = 1; w > 1 || h > 1; ++i) {
    int nextW = 0, nextH = 0;
    level = halve(level, w, h, nextW, nextH);
    w = nextW;
    h = nextH;
    glTexImage2D(GL_TEXTURE_2D, i, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, level.data());
  }
}

GpuTexture createTexture(const std::vector<uint8_t>& rgba, int width, int height) {
  GpuTexture t;
  t.width = width;
  t.height = height;
  glGenTextures(1, &t.id);
  glBindTexture(GL_TEXTURE_2D, t.id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  uploadWithMips(rgba, width, height);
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

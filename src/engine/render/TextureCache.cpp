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
  const size_t stride = size_t(width) * 4;
  for (int y = 0; y < outH; ++y) {
    const uint8_t* top = rgba.data() + size_t(std::min(2 * y, height - 1)) * stride;
    const uint8_t* bottom = rgba.data() + size_t(std::min(2 * y + 1, height - 1)) * stride;
    uint8_t* to = out.data() + size_t(y) * size_t(outW) * 4;
    for (int x = 0; x < outW; ++x) {
      const size_t left = size_t(std::min(2 * x, width - 1)) * 4, right = size_t(std::min(2 * x + 1, width - 1)) * 4;
      for (size_t c = 0; c < 4; ++c)
        to[size_t(x) * 4 + c] =
            uint8_t((top[left + c] + top[right + c] + bottom[left + c] + bottom[right + c] + 2) / 4);
    }
  }
  return out;
}

// Sprite-sized pictures get their mip levels here rather than from glGenerateMipmap: a
// software driver builds and compiles a blit program for that on first use, a tenth of a
// second before the first frame. A big downloaded picture is left to the driver.
constexpr long kMipsOnTheCpuUpTo = 1024 * 1024;  // pixels; our sprites are far smaller

void uploadWithMips(const std::vector<uint8_t>& rgba, int width, int height) {
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  if (long(width) * height > kMipsOnTheCpuUpTo) {
    glGenerateMipmap(GL_TEXTURE_2D);
    return;
  }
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

// Rows out from the centre row narrow the box to their opaque run through the centre column;
// of the boxes so found, the largest.
Vec4 opaqueCore(const std::vector<uint8_t>& rgba, int width, int height) {
  if (width <= 0 || height <= 0 || rgba.size() < size_t(width) * size_t(height) * 4) return {0, 0, 0, 0};
  const int cx = width / 2, cy = height / 2;
  auto opaque = [&](int x, int y) { return rgba[(size_t(y) * size_t(width) + size_t(x)) * 4 + 3] == 255; };
  // Each row's opaque run through the centre column; right exclusive, empty when cx is not.
  std::vector<int> left(static_cast<size_t>(height));
  std::vector<int> right(static_cast<size_t>(height));
  for (int y = 0; y < height; ++y) {
    int l = cx, r = cx;
    if (opaque(cx, y)) {
      while (l > 0 && opaque(l - 1, y)) --l;
      for (r = cx + 1; r < width && opaque(r, y);) ++r;
    }
    left[size_t(y)] = l;
    right[size_t(y)] = r;
  }
  long best = 0;
  Vec4 core{0, 0, 0, 0};
  int topL = 0, topR = width;
  for (int top = cy; top >= 0; --top) {
    topL = std::max(topL, left[size_t(top)]);
    topR = std::min(topR, right[size_t(top)]);
    if (topR <= topL) break;
    int l = topL, r = topR;
    for (int bottom = cy; bottom < height; ++bottom) {
      l = std::max(l, left[size_t(bottom)]);
      r = std::min(r, right[size_t(bottom)]);
      if (r <= l) break;
      const long area = long(r - l) * (bottom + 1 - top);
      if (area > best) best = area, core = Vec4(l, top, r, bottom + 1);
    }
  }
  // A texel in, unless the box reaches the picture's edge, which filtering clamps to.
  const Vec4 in(core.x > 0 ? 1 : 0, core.y > 0 ? 1 : 0, core.z < width ? -1 : 0, core.w < height ? -1 : 0);
  core += in;
  if (best == 0 || core.z <= core.x || core.w <= core.y) return {0, 0, 0, 0};
  return core / Vec4(width, height, width, height);
}

GpuTexture createTexture(const std::vector<uint8_t>& rgba, int width, int height) {
  GpuTexture t;
  t.width = width;
  t.height = height;
  t.opaque = true;
  for (size_t i = 3; i < rgba.size() && t.opaque; i += 4) t.opaque = rgba[i] == 255;
  t.core = t.opaque ? Vec4(0, 0, 1, 1) : opaqueCore(rgba, width, height);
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

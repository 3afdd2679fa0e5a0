#include "engine/render/UiAtlas.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <vector>

namespace {
constexpr int kSize = 2048;    // pixels per side
constexpr int kGap = 1;        // between entries
constexpr int kWhite = 4;      // the white patch in the corner
constexpr int kLargest = 512;  // bigger pictures keep their own texture
}  // namespace

UiAtlas::~UiAtlas() {
  if (texture_) glDeleteTextures(1, &texture_);
}

bool UiAtlas::init() {
  if (epoxy_gl_version() < 43 && !epoxy_has_gl_extension("GL_ARB_copy_image")) return false;
  glGenTextures(1, &texture_);
  glBindTexture(GL_TEXTURE_2D, texture_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kSize, kSize, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
  const std::vector<unsigned char> white(size_t(kWhite) * kWhite * 4, 255);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, kWhite, kWhite, GL_RGBA, GL_UNSIGNED_BYTE, white.data());
  clear();
  return true;
}

Vec4 UiAtlas::white() const {
  const float centre = (kWhite / 2.0f) / kSize;
  return {centre, centre, centre, centre};
}

void UiAtlas::clear() {
  entries_.clear();
  shelfX_ = kWhite + kGap;
  shelfY_ = 0;
  shelfHeight_ = kWhite;
  full_ = false;
}

bool UiAtlas::allocate(int width, int height, int& x, int& y) {
  if (shelfX_ + width > kSize) {  // next row
    shelfY_ += shelfHeight_ + kGap;
    shelfX_ = 0;
    shelfHeight_ = 0;
  }
  if (shelfY_ + height > kSize) return false;
  x = shelfX_;
  y = shelfY_;
  shelfX_ += width + kGap;
  shelfHeight_ = std::max(shelfHeight_, height);
  return true;
}

bool UiAtlas::place(const std::string& key, unsigned source, int width, int height, Vec4& uv, Vec4& limit) {
  if (!texture_ || !source || width <= 0 || height <= 0 || width > kLargest || height > kLargest) return false;
  auto it = entries_.find(key);
  if (it == entries_.end() || it->second.width != width || it->second.height != height) {
    // Entries are never reused within a frame once full: quads queued earlier point at them.
    Entry e{0, 0, width, height};
    if (full_ || !allocate(width, height, e.x, e.y)) {
      full_ = true;
      return false;
    }
    glCopyImageSubData(source, GL_TEXTURE_2D, 0, 0, 0, 0, texture_, GL_TEXTURE_2D, 0, e.x, e.y, 0, width, height, 1);
    it = entries_.insert_or_assign(key, e).first;
  }
  Entry& e = it->second;
  e.used = true;
  const float s = 1.0f / kSize;
  uv = {(e.x + uv.x * width) * s, (e.y + uv.y * height) * s, (e.x + uv.z * width) * s, (e.y + uv.w * height) * s};
  // The centres of the edge pixels: reads beyond them give the edge, as a clamped texture does.
  limit = {(e.x + 0.5f) * s, (e.y + 0.5f) * s, (e.x + width - 0.5f) * s, (e.y + height - 0.5f) * s};
  return true;
}

void UiAtlas::endFrame() {
  if (full_) {
    clear();  // the next frame packs only what it shows
    return;
  }
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (!it->second.used) {
      it = entries_.erase(it);  // its space comes back when the atlas starts over
    } else {
      it->second.used = false;
      ++it;
    }
  }
}

/*
 * Turns label text into GL textures and keeps each under its text, size and wrap width. render()
 * marks an entry as used; endFrame() deletes the unmarked ones and unmarks the rest. The cache
 * owns the textures, so a returned copy is good only until its entry is dropped.
 */
#include "engine/render/TextRenderer.h"

#include <epoxy/gl.h>

#include <vector>

TextRenderer::~TextRenderer() {
  for (auto& [key, e] : cache_)
    if (e.texture.id) glDeleteTextures(1, &e.texture.id);
}

bool TextRenderer::init(const std::string& fontPath, std::string& error) {
  ready_ = glyphs_.open(fontPath, error);
  return ready_;
}

GpuTexture TextRenderer::render(const std::string& text, int pixels, int wrapWidth) {
  if (!ready_ || text.empty()) return {};
  const Key key{text, pixels, wrapWidth};
  auto it = cache_.find(key);
  if (it != cache_.end()) {
    it->second.used = true;
    return it->second.texture;
  }
  std::vector<uint8_t> pixelsOut;
  GpuTexture t;
  // A failed rasterisation is not cached, so the next call tries again.
  if (!glyphs_.rasterise(text, pixels, wrapWidth, pixelsOut, t.width, t.height)) return {};
  glGenTextures(1, &t.id);
  glBindTexture(GL_TEXTURE_2D, t.id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width, t.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixelsOut.data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  cache_[key] = {t, true};
  return t;
}

void TextRenderer::endFrame() {
  for (auto it = cache_.begin(); it != cache_.end();) {
    if (!it->second.used) {
      if (it->second.texture.id) glDeleteTextures(1, &it->second.texture.id);
      it = cache_.erase(it);
    } else {
      // Unmarked now, the entry goes at the next endFrame() unless render() asks for it first.
      it->second.used = false;
      ++it;
    }
  }
}

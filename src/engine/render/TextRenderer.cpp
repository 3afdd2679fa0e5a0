#include "engine/render/TextRenderer.h"

#include <SDL2/SDL_ttf.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cstring>
#include <vector>

TextRenderer::~TextRenderer() {
  for (auto& [key, e] : cache_)
    if (e.texture.id) glDeleteTextures(1, &e.texture.id);
  for (auto& [size, font] : fonts_) TTF_CloseFont(static_cast<TTF_Font*>(font));
}

bool TextRenderer::init(const std::string& fontPath, std::string& error) {
  if (!TTF_WasInit() && TTF_Init() != 0) {
    error = std::string("text: ") + TTF_GetError();
    return false;
  }
  fontPath_ = fontPath;
  ready_ = fontFor(24) != nullptr;
  if (!ready_) error = "text: cannot open the font " + fontPath + ": " + TTF_GetError();
  return ready_;
}

void* TextRenderer::fontFor(int pixels) {
  pixels = std::clamp(pixels, 4, 256);
  auto it = fonts_.find(pixels);
  if (it != fonts_.end()) return it->second;
  TTF_Font* font = TTF_OpenFont(fontPath_.c_str(), pixels);
  if (font) fonts_[pixels] = font;
  return font;
}

GpuTexture TextRenderer::render(const std::string& text, int pixels, int wrapWidth) {
  if (!ready_ || text.empty()) return {};
  const Key key{text, pixels, wrapWidth};
  auto it = cache_.find(key);
  if (it != cache_.end()) {
    it->second.used = true;
    return it->second.texture;
  }
  auto* font = static_cast<TTF_Font*>(fontFor(pixels));
  if (!font) return {};
  const SDL_Color white{255, 255, 255, 255};
  SDL_Surface* glyphs = wrapWidth > 0 ? TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), white, Uint32(wrapWidth))
                                      : TTF_RenderUTF8_Blended(font, text.c_str(), white);
  if (!glyphs) return {};
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(glyphs);
  if (!rgba) return {};
  std::vector<uint8_t> pixelsOut(size_t(rgba->w) * rgba->h * 4);
  for (int y = 0; y < rgba->h; ++y)
    std::memcpy(pixelsOut.data() + size_t(y) * rgba->w * 4, static_cast<uint8_t*>(rgba->pixels) + size_t(y) * rgba->pitch,
                size_t(rgba->w) * 4);
  GpuTexture t;
  t.width = rgba->w;
  t.height = rgba->h;
  SDL_FreeSurface(rgba);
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
      it->second.used = false;
      ++it;
    }
  }
}

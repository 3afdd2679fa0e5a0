/*
 * Renders text through SDL_ttf into tightly packed RGBA rows. open() records the font path and
 * tries one size, so a bad font shows up there and not at the first text. rasterise() gets its
 * font from fontFor(), which opens each pixel size once and keeps it until the destructor closes
 * them all.
 */
#include "engine/desktop/GlyphRasteriser.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cstring>

GlyphRasteriser::~GlyphRasteriser() {
  for (auto& [size, font] : fonts_) TTF_CloseFont(static_cast<TTF_Font*>(font));
}

bool GlyphRasteriser::open(const std::string& fontPath, std::string& error) {
  if (!TTF_WasInit() && TTF_Init() != 0) {
    error = std::string("text: ") + TTF_GetError();
    return false;
  }
  fontPath_ = fontPath;
  if (fontFor(24)) return true;
  error = "text: cannot open the font " + fontPath + ": " + TTF_GetError();
  return false;
}

void* GlyphRasteriser::fontFor(int pixels) {
  // Clamping comes before the lookup, so requests for 300 and 256 share one font.
  pixels = std::clamp(pixels, 4, 256);
  auto it = fonts_.find(pixels);
  if (it != fonts_.end()) return it->second;
  TTF_Font* font = TTF_OpenFont(fontPath_.c_str(), pixels);
  // A failed open is not stored, so the next request tries again.
  if (font) fonts_[pixels] = font;
  return font;
}

bool GlyphRasteriser::rasterise(const std::string& text, int pixels, int wrapWidth, std::vector<uint8_t>& rgba,
                                int& width, int& height) {
  auto* font = static_cast<TTF_Font*>(fontFor(pixels));
  if (!font) return false;
  const SDL_Color white{255, 255, 255, 255};
  SDL_Surface* glyphs = wrapWidth > 0 ? TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), white, Uint32(wrapWidth))
                                      : TTF_RenderUTF8_Blended(font, text.c_str(), white);
  if (!glyphs) return false;
  SDL_Surface* converted = SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(glyphs);
  if (!converted) return false;
  width = converted->w;
  height = converted->h;
  rgba.resize(size_t(width) * height * 4);
  // Copied row by row because the surface's pitch may exceed width * 4, while rgba has no padding.
  for (int y = 0; y < height; ++y)
    std::memcpy(rgba.data() + size_t(y) * width * 4,
                static_cast<uint8_t*>(converted->pixels) + size_t(y) * converted->pitch, size_t(width) * 4);
  SDL_FreeSurface(converted);
  return true;
}

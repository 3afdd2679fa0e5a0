#pragma once
// Text into RGBA pixels with SDL2_ttf; the renderer turns them into textures.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class GlyphRasteriser {
 public:
  GlyphRasteriser() = default;
  ~GlyphRasteriser();
  GlyphRasteriser(const GlyphRasteriser&) = delete;
  GlyphRasteriser& operator=(const GlyphRasteriser&) = delete;

  // Opens the font; false with the reason.
  bool open(const std::string& fontPath, std::string& error);

  // White text at `pixels` height (clamped to 4...256), wrapped at wrapWidth pixels (0: no
  // wrapping), as RGBA rows from the top; false when the font cannot draw it.
  bool rasterise(const std::string& text, int pixels, int wrapWidth, std::vector<uint8_t>& rgba, int& width,
                 int& height);

 private:
  void* fontFor(int pixels);

  std::string fontPath_;
  std::map<int, void*> fonts_;
};

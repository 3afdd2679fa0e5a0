#pragma once
// A small RGBA drawing surface for generated pictures: anti-aliased shapes, text, PNG output.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct Rgba {
  uint8_t r = 0, g = 0, b = 0, a = 255;
};

class Picture {
 public:
  Picture(int width, int height, Rgba fill = {0, 0, 0, 0});

  int width() const { return width_; }
  int height() const { return height_; }
  Rgba at(int x, int y) const;

  // Shapes in pixel coordinates, y down; edges are covered by 4x4 supersampling.
  void fillRect(float x, float y, float w, float h, Rgba c);
  void fillRoundRect(float x, float y, float w, float h, float radius, Rgba c);
  void fillCircle(float cx, float cy, float radius, Rgba c);
  void fillRing(float cx, float cy, float inner, float outer, Rgba c);
  void fillTriangle(float x0, float y0, float x1, float y1, float x2, float y2, Rgba c);
  // A thick line segment with round ends.
  void strokeLine(float x0, float y0, float x1, float y1, float width, Rgba c);

  // Draws text centred on (cx, cy) with DejaVu Sans at `pixels` height; false without a font.
  bool drawTextCentred(const std::string& text, float cx, float cy, int pixels, Rgba c);

  bool savePng(const std::string& path) const;

  // Path of the font used for text.
  static std::string fontPath();

 private:
  // Blends c over every pixel of the box, weighted by the coverage of `inside`.
  void fillShape(float x0, float y0, float x1, float y1, Rgba c, const std::function<bool(float, float)>& inside);
  void blend(int x, int y, Rgba c, float coverage);

  int width_, height_;
  std::vector<Rgba> pixels_;
};

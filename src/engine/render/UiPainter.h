#pragma once
// Draws screen-space quads for the UI and the HUD: pixels, origin top-left, y down.

#include "engine/render/ShaderProgram.h"
#include "platform/Math.h"

struct UiQuad {
  Vec2 pivot{0, 0};          // screen pixels; the quad turns about this point
  Vec4 rect{0, 0, 0, 0};     // left, top, right, bottom relative to the pivot, pixels
  float rotation = 0.0f;     // degrees, clockwise on screen
  Color color{1, 1, 1, 1};   // multiplies the texture
  unsigned texture = 0;      // 0: plain colour
  Vec4 uv{0, 0, 1, 1};       // texture left, top, right, bottom
};

class UiPainter {
 public:
  UiPainter() = default;
  ~UiPainter();

  bool init(std::string& error);
  // Starts a pass over a screen of this size (the bound framebuffer).
  void begin(int width, int height);
  void draw(const UiQuad& quad);
  void end();

  unsigned whiteTexture() const { return white_; }

 private:
  ShaderProgram program_;
  unsigned vao_ = 0, vbo_ = 0, white_ = 0;
};

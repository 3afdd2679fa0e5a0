#pragma once
// Draws screen-space quads for the UI and the HUD: pixels, origin top-left, y down. The quads
// of a pass are gathered into one vertex buffer and drawn at its end, in the order they were
// given, one call per run of quads sharing a texture; plain colour, labels and pictures drawn
// at least at their own size share the UiAtlas, and a quad joins an earlier run of its
// texture when nothing drawn in between overlaps it, so most passes are a handful of calls.

#include <string>
#include <vector>

#include "engine/render/ShaderProgram.h"
#include "engine/render/UiAtlas.h"
#include "platform/Math.h"

struct UiQuad {
  Vec2 pivot{0, 0};         // screen pixels; the quad turns about this point
  Vec4 rect{0, 0, 0, 0};    // left, top, right, bottom relative to the pivot, pixels
  float rotation = 0.0f;    // degrees, clockwise on screen
  Color color{1, 1, 1, 1};  // multiplies the texture
  unsigned texture = 0;     // 0: plain colour
  Vec4 uv{0, 0, 1, 1};      // texture left, top, right, bottom
  bool opaque = false;      // the texture has no see-through texel (plain colour needs none)
  Vec4 core{0, 0, 0, 0};    // uv box of the texture's opaque middle (GpuTexture::core); empty: none
};

class UiPainter {
 public:
  UiPainter() = default;
  ~UiPainter();
  UiPainter(const UiPainter&) = delete;
  UiPainter& operator=(const UiPainter&) = delete;

  bool init(std::string& error);
  // Starts a pass over a screen of this size (the bound framebuffer).
  void begin(int width, int height);
  // Queues a quad; its texture must live until end().
  void draw(const UiQuad& quad);
  // Queues a quad showing the picture under `key` (its texture, width x height pixels).
  void draw(const UiQuad& quad, const std::string& key, int width, int height);
  // Screen rectangles (left, top, right, bottom) that queued quads cover opaquely, a pixel
  // inside their edges: nothing under them is ever seen.
  const std::vector<Vec4>& occluders() const { return occluders_; }
  // Draws the queued quads.
  void end();
  // Once per frame, after the last pass: lets the atlas forget pictures no longer shown.
  void endFrame() { atlas_.endFrame(); }

  unsigned whiteTexture() const { return white_; }
  // Quads and GL draw calls of the last pass.
  int lastQuadCount() const { return lastQuads_; }
  int lastCallCount() const { return lastCalls_; }

 private:
  struct Vertex {
    float x, y, u, v, r, g, b, a;
    float left, top, right, bottom;  // texture reads are clamped to this rectangle
  };
  struct Run {
    unsigned texture;
    int first, count;  // vertices
  };
  struct Queued {
    unsigned texture;
    Vec4 box;  // screen bounds: left, top, right, bottom
  };

  void queue(const UiQuad& quad, unsigned texture, const Vec4& uv, const Vec4& limit);
  static Vec4 coveredBox(const UiQuad& quad, const Vec4& box);  // what it hides; empty: nothing
  static Vec4 shrunkCore(const UiQuad& quad, int width, int height);
  void batch();  // runs_ and ordered_ from the queued quads

  ShaderProgram program_;
  UiAtlas atlas_;
  unsigned vao_ = 0, vbo_ = 0, white_ = 0;
  size_t capacity_ = 0;  // vertices the buffer holds
  int width_ = 0, height_ = 0;
  std::vector<Vertex> vertices_;  // six per queued quad, in the order given
  std::vector<Queued> quads_;
  std::vector<Vec4> occluders_;
  std::vector<Vertex> ordered_;  // as drawn, run after run
  std::vector<Run> runs_;
  int lastQuads_ = 0, lastCalls_ = 0;
};

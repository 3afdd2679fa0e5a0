#include "engine/render/UiPainter.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/render/Shaders.h"

UiPainter::~UiPainter() {
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (vao_) glDeleteVertexArrays(1, &vao_);
  if (white_) glDeleteTextures(1, &white_);
}

bool UiPainter::init(std::string& error) {
  if (!program_.build(Shaders::uiVertex, Shaders::uiFragment, error)) return false;
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), (void*)offsetof(Vertex, x));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), (void*)offsetof(Vertex, u));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex), (void*)offsetof(Vertex, r));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex), (void*)offsetof(Vertex, left));
  glBindVertexArray(0);
  const unsigned char pixel[4] = {255, 255, 255, 255};
  glGenTextures(1, &white_);
  glBindTexture(GL_TEXTURE_2D, white_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  atlas_.init();  // without it every picture keeps its own texture
  return true;
}

void UiPainter::begin(int width, int height) {
  width_ = width;
  height_ = height;
  vertices_.clear();
  runs_.clear();
}

namespace {
// Reads of a texture of its own are not limited: its edges clamp.
const Vec4 kNoLimit{-1e6f, -1e6f, 1e6f, 1e6f};

bool visible(const UiQuad& q) { return q.color.a > 0.0f && q.rect.z > q.rect.x && q.rect.w > q.rect.y; }
}  // namespace

void UiPainter::draw(const UiQuad& q) {
  if (q.texture || !atlas_.texture()) return queue(q, q.texture ? q.texture : white_, q.uv, kNoLimit);
  const Vec4 white = atlas_.white();
  queue(q, atlas_.texture(), white, white);
}

void UiPainter::draw(const UiQuad& q, const std::string& key, int width, int height) {
  // A picture drawn smaller than itself would read its mipmaps, which the atlas has not.
  const bool shrunk = q.rect.z - q.rect.x < (q.uv.z - q.uv.x) * float(width) - 0.01f ||
                      q.rect.w - q.rect.y < (q.uv.w - q.uv.y) * float(height) - 0.01f;
  Vec4 uv = q.uv, limit;
  if (!shrunk && visible(q) && atlas_.place(key, q.texture, width, height, uv, limit))
    return queue(q, atlas_.texture(), uv, limit);
  draw(q);
}

void UiPainter::queue(const UiQuad& q, unsigned texture, const Vec4& uv, const Vec4& limit) {
  if (!visible(q)) return;
  const float a = glm::radians(q.rotation), c = std::cos(a), s = std::sin(a);
  auto corner = [&](float x, float y, float u, float v) {
    const Vec2 p = q.pivot + Vec2(x * c - y * s, x * s + y * c);
    return Vertex{p.x, p.y, u, v, q.color.r, q.color.g, q.color.b, q.color.a, limit.x, limit.y, limit.z, limit.w};
  };
  const Vertex tl = corner(q.rect.x, q.rect.y, uv.x, uv.y), tr = corner(q.rect.z, q.rect.y, uv.z, uv.y);
  const Vertex bl = corner(q.rect.x, q.rect.w, uv.x, uv.w), br = corner(q.rect.z, q.rect.w, uv.z, uv.w);
  if (runs_.empty() || runs_.back().texture != texture) runs_.push_back({texture, int(vertices_.size()), 0});
  vertices_.insert(vertices_.end(), {tl, tr, bl, bl, tr, br});
  runs_.back().count += 6;
}

void UiPainter::end() {
  lastQuads_ = int(vertices_.size() / 6);
  lastCalls_ = int(runs_.size());
  if (runs_.empty()) return;
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  program_.use();
  program_.set("uScreen", Vec2(float(width_), float(height_)));
  program_.set("uTexture", 0);
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  // A fresh store each pass: the driver need not wait for the last frame's draws.
  capacity_ = std::max(capacity_, vertices_.size());
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(capacity_ * sizeof(Vertex)), nullptr, GL_STREAM_DRAW);
  glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(vertices_.size() * sizeof(Vertex)), vertices_.data());
  for (const Run& run : runs_) {
    glBindTexture(GL_TEXTURE_2D, run.texture);
    glDrawArrays(GL_TRIANGLES, run.first, run.count);
  }
  glBindVertexArray(0);
  glDisable(GL_BLEND);
}

#include "engine/render/UiPainter.h"

#include <epoxy/gl.h>

#include <cmath>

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
  glBufferData(GL_ARRAY_BUFFER, sizeof(float) * 16, nullptr, GL_STREAM_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(float) * 4, nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(float) * 4, (void*)(sizeof(float) * 2));
  glBindVertexArray(0);
  const unsigned char pixel[4] = {255, 255, 255, 255};
  glGenTextures(1, &white_);
  glBindTexture(GL_TEXTURE_2D, white_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  return true;
}

void UiPainter::begin(int width, int height) {
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  program_.use();
  program_.set("uScreen", Vec2(float(width), float(height)));
  program_.set("uTexture", 0);
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
}

void UiPainter::draw(const UiQuad& q) {
  if (q.color.a <= 0.0f || q.rect.z <= q.rect.x || q.rect.w <= q.rect.y) return;
  const float a = glm::radians(q.rotation), c = std::cos(a), s = std::sin(a);
  auto corner = [&](float x, float y) { return q.pivot + Vec2(x * c - y * s, x * s + y * c); };
  const Vec2 tl = corner(q.rect.x, q.rect.y), tr = corner(q.rect.z, q.rect.y);
  const Vec2 bl = corner(q.rect.x, q.rect.w), br = corner(q.rect.z, q.rect.w);
  const float vertices[16] = {tl.x, tl.y, q.uv.x, q.uv.y, tr.x, tr.y, q.uv.z, q.uv.y,
                              bl.x, bl.y, q.uv.x, q.uv.w, br.x, br.y, q.uv.z, q.uv.w};
  glBufferSubData(GL_ARRAY_BUFFER, 0, sizeof vertices, vertices);
  glBindTexture(GL_TEXTURE_2D, q.texture ? q.texture : white_);
  program_.set("uColor", q.color);
  glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
}

void UiPainter::end() {
  glBindVertexArray(0);
  glDisable(GL_BLEND);
}

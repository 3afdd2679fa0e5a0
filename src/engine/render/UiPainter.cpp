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
  quads_.clear();
  occluders_.clear();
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
  UiQuad own = q;
  if (shrunk) own.core = shrunkCore(q, width, height);
  draw(own);
}

// Drawn smaller than itself, a picture is read from its mipmaps, whose texels each mix a block
// of the picture's, two levels at a time: its core keeps that far from see-through texels.
Vec4 UiPainter::shrunkCore(const UiQuad& q, int width, int height) {
  const float f = std::max((q.uv.z - q.uv.x) * float(width) / (q.rect.z - q.rect.x),
                           (q.uv.w - q.uv.y) * float(height) / (q.rect.w - q.rect.y));
  if (!(f < 8.0f)) return {0, 0, 0, 0};
  const float texels = std::exp2(std::ceil(std::log2(std::max(f, 1.0f))) + 1.0f);
  const Vec2 step(texels / float(width), texels / float(height));
  // The picture's own edges clamp: no block reaches past them.
  const Vec4& c = q.core;
  return {c.x > 0 ? c.x + step.x : c.x, c.y > 0 ? c.y + step.y : c.y, c.z < 1 ? c.z - step.x : c.z,
          c.w < 1 ? c.w - step.y : c.w};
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
  const Vec4 box(std::min({tl.x, tr.x, bl.x, br.x}), std::min({tl.y, tr.y, bl.y, br.y}),
                 std::max({tl.x, tr.x, bl.x, br.x}), std::max({tl.y, tr.y, bl.y, br.y}));
  quads_.push_back({texture, box});
  const Vec4 cover = coveredBox(q, box);
  if (cover.z - cover.x > 2 && cover.w - cover.y > 2) occluders_.push_back(cover + Vec4(1, 1, -1, -1));
  vertices_.insert(vertices_.end(), {tl, tr, bl, bl, tr, br});
}

// Blended at full alpha over opaque texels, a quad shows none of what lies under it: all of it
// for plain colour and wholly opaque pictures, else its picture's opaque middle. The caller's
// inset keeps out pixels its edges cover only in part, at any sample count.
Vec4 UiPainter::coveredBox(const UiQuad& q, const Vec4& box) {
  if (q.color.a < 1.0f || q.rotation != 0.0f) return {0, 0, 0, 0};
  if (!q.texture || q.opaque) return box;
  const float u0 = std::max(q.core.x, q.uv.x), u1 = std::min(q.core.z, q.uv.z);
  const float v0 = std::max(q.core.y, q.uv.y), v1 = std::min(q.core.w, q.uv.w);
  if (u1 <= u0 || v1 <= v0 || q.uv.z <= q.uv.x || q.uv.w <= q.uv.y) return {0, 0, 0, 0};
  auto x = [&](float u) { return box.x + (u - q.uv.x) / (q.uv.z - q.uv.x) * (box.z - box.x); };
  auto y = [&](float v) { return box.y + (v - q.uv.y) / (q.uv.w - q.uv.y) * (box.w - box.y); };
  return {x(u0), y(v0), x(u1), y(v1)};
}

namespace {
// With a pixel to spare, so that quads that merely touch count as overlapping.
bool overlap(const Vec4& a, const Vec4& b) { return a.x < b.z + 1 && b.x < a.z + 1 && a.y < b.w + 1 && b.y < a.w + 1; }
constexpr int kLookBack = 32;  // runs searched for one of the same texture
}  // namespace

// A quad may join an earlier run of its texture when it overlaps no quad drawn in between:
// quads that share no pixel can swap places without changing a pixel.
void UiPainter::batch() {
  std::vector<std::vector<int>> members;
  for (int i = 0; i < int(quads_.size()); ++i) {
    const Queued& q = quads_[size_t(i)];
    int join = -1;
    for (int r = int(runs_.size()) - 1; r >= 0 && r >= int(runs_.size()) - kLookBack; --r) {
      if (runs_[size_t(r)].texture == q.texture) {
        join = r;
        break;
      }
      const auto& others = members[size_t(r)];
      if (std::any_of(others.begin(), others.end(), [&](int o) { return overlap(quads_[size_t(o)].box, q.box); }))
        break;
    }
    if (join < 0) {
      join = int(runs_.size());
      runs_.push_back({q.texture, 0, 0});
      members.emplace_back();
    }
    members[size_t(join)].push_back(i);
  }
  ordered_.clear();
  for (size_t r = 0; r < runs_.size(); ++r) {
    runs_[r].first = int(ordered_.size());
    for (int i : members[r]) ordered_.insert(ordered_.end(), vertices_.begin() + i * 6, vertices_.begin() + i * 6 + 6);
    runs_[r].count = int(ordered_.size()) - runs_[r].first;
  }
}

void UiPainter::end() {
  batch();
  lastQuads_ = int(quads_.size());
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
  capacity_ = std::max(capacity_, ordered_.size());
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(capacity_ * sizeof(Vertex)), nullptr, GL_STREAM_DRAW);
  glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(ordered_.size() * sizeof(Vertex)), ordered_.data());
  for (const Run& run : runs_) {
    glBindTexture(GL_TEXTURE_2D, run.texture);
    glDrawArrays(GL_TRIANGLES, run.first, run.count);
  }
  glBindVertexArray(0);
  glDisable(GL_BLEND);
}

#include "platform/HudMarkerManager.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

#include "platform/Registry.h"

namespace {
bool gDrawing = true;
Vec4 gKeepOut(0.0f);
}  // namespace

void HudMarkerManager::setDrawing(bool on) {
  drawing = on;
  gDrawing = on;
}

bool HudMarkerManager::globalDrawing() { return gDrawing; }

void HudMarkerManager::setKeepOut(Vec4 insets) { gKeepOut = insets; }

Vec4 HudMarkerManager::keepOut() { return gKeepOut; }

namespace {

// The free area for pin tips: the pin stands above its tip, the label hangs below it.
struct Area {
  Vec2 min, max;
  Vec2 centre() const { return 0.5f * (min + max); }
  bool contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
};

// The area less `low` at its left and top and `high` at its right and bottom; a side with no
// room left shrinks to the middle.
Area inset(const Area& a, Vec2 low, Vec2 high) {
  Area out{a.min + low, a.max - high};
  if (out.max.x < out.min.x) out.min.x = out.max.x = a.centre().x;
  if (out.max.y < out.min.y) out.min.y = out.max.y = a.centre().y;
  return out;
}

// Where a ray from the area's centre along d leaves the area.
Vec2 edgePoint(const Area& area, Vec2 d) {
  const Vec2 half = 0.5f * (area.max - area.min);
  float t = std::numeric_limits<float>::max();
  if (std::abs(d.x) > 1e-6f) t = std::min(t, half.x / std::abs(d.x));
  if (std::abs(d.y) > 1e-6f) t = std::min(t, half.y / std::abs(d.y));
  return area.centre() + d * t;
}

bool overlaps(Vec4 a, Vec4 b) { return a.x < b.z && b.x < a.z && a.y < b.w && b.y < a.w; }

// edge: where pins held at the edge go, inside `area` by room for their arrow.
HudMarkerManager::Placement placeOne(Vec4 clip, const Area& area, const Area& edge, Vec2 screen) {
  HudMarkerManager::Placement p;
  Vec2 toward;  // screen direction from the centre, y down
  if (clip.w > 0.0f) {
    const Vec2 ndc = Vec2(clip.x, clip.y) / clip.w;
    const Vec2 at((ndc.x * 0.5f + 0.5f) * screen.x, (0.5f - ndc.y * 0.5f) * screen.y);
    if (area.contains(at)) {
      p.pin = at;
      return p;
    }
    toward = at - area.centre();
  } else {
    // Behind the camera: towards its side, and down, the way the player turns to face it.
    toward = Vec2(clip.x, std::abs(clip.y) + 0.25f * std::abs(clip.x) + 1e-3f);
  }
  if (glm::length(toward) < 1e-6f) toward = Vec2(0.0f, 1.0f);
  p.atEdge = true;
  p.pin = edgePoint(edge, glm::normalize(toward));
  p.arrowDegrees = glm::degrees(std::atan2(toward.x, -toward.y));
  return p;
}

}  // namespace

std::vector<HudMarkerManager::Placement> HudMarkerManager::place(const std::vector<Vec4>& clips,
                                                                 const std::vector<Vec2>& labelSizes, Vec2 screen,
                                                                 Vec4 insets, float pinHeight, float margin) {
  std::vector<Placement> out;
  for (size_t i = 0; i < clips.size(); ++i) {
    const Vec2 size = i < labelSizes.size() ? labelSizes[i] : Vec2(0.0f);
    // Room for the pin above its tip and the label below and to either side.
    const Area area = inset(Area{{insets.x, insets.y}, {screen.x - insets.z, screen.y - insets.w}},
                            {margin + size.x / 2, margin + pinHeight}, {margin + size.x / 2, margin + size.y});
    // Edge pins keep room for their arrow as well.
    const Area edge = inset(area, Vec2(pinHeight), Vec2(pinHeight));
    Placement p = placeOne(clips[i], area, edge, screen);
    p.label = {p.pin.x - size.x / 2, p.pin.y + 2, p.pin.x + size.x / 2, p.pin.y + 2 + size.y};
    out.push_back(p);
  }
  // Labels from the top down: one that would cover a label above moves below it.
  std::vector<size_t> order(out.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return out[a].pin.y < out[b].pin.y; });
  for (size_t k = 0; k < order.size(); ++k) {
    Vec4& label = out[order[k]].label;
    for (bool moved = true; moved;) {
      moved = false;
      for (size_t j = 0; j < k; ++j) {
        const Vec4 other = out[order[j]].label;
        if (!overlaps(label, other)) continue;
        const float down = other.w + 1 - label.y;
        label.y += down;
        label.w += down;
        moved = true;
      }
    }
  }
  return out;
}

void HudMarkerManager::describe(ClassBuilder<HudMarkerManager>& c) { c.field("drawing", &HudMarkerManager::drawing); }

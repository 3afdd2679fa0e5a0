#include "engine/ui/UiLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/runtime/World.h"
#include "platform/Canvas.h"
#include "platform/CanvasGroup.h"
#include "platform/RectTransform.h"
#include "platform/SceneObject.h"

namespace {

Vec2 rotate(Vec2 v, float degrees) {
  const float a = glm::radians(degrees), c = std::cos(a), s = std::sin(a);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

}  // namespace

Vec2 UiNode::centre() const {
  const Vec2 local(0.5f * (rect.x + rect.z), 0.5f * (rect.y + rect.w));
  return pivot + rotate(local, rotation);
}

bool UiNode::contains(Vec2 point) const {
  const Vec2 local = rotate(point - pivot, -rotation);
  return local.x >= rect.x && local.x <= rect.z && local.y >= rect.y && local.y <= rect.w;
}

Vec2 UiLayout::toCanvas(const Frame& f, Vec2 local) const { return f.origin + rotate(local * f.scale, f.rotation); }

void UiLayout::build(const World& world, int screenWidth, int screenHeight) {
  nodes_.clear();
  width_ = std::max(screenWidth, 1);
  height_ = std::max(screenHeight, 1);
  // Match width and height equally (a log-average), so both portrait-ish and wide windows
  // keep the layout's proportions.
  scale_ = std::exp2(0.5f * (std::log2(width_ / kReferenceWidth) + std::log2(height_ / kReferenceHeight)));
  Frame screen;
  screen.max = {width_ / scale_, height_ / scale_};

  std::vector<Canvas*> canvases;
  for (Canvas* c : world.findAll<Canvas>())
    if (c->enabled()) canvases.push_back(c);
  // Canvases inside another canvas are laid out in their parent's rectangle; the others
  // cover the screen. Sorting is stable so equal orders keep creation order.
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  for (Canvas* canvas : canvases) {
    SceneObject& root = canvas->object();
    if (root.parent() && root.parent()->getComponentInParent<Canvas>()) continue;  // nested: placed by its parent
    visit(root, screen, canvas, true);
  }
  // A nested canvas draws at its own sorting order among the others.
  std::stable_sort(nodes_.begin(), nodes_.end(),
                   [](const UiNode& a, const UiNode& b) { return a.canvas->sortingOrder < b.canvas->sortingOrder; });
}

namespace {
// The UI components of one object, found in one pass over its components.
struct UiParts {
  Canvas* canvas = nullptr;
  RectTransform* rect = nullptr;
  CanvasGroup* group = nullptr;
};

UiParts uiPartsOf(const SceneObject& object) {
  UiParts parts;
  for (const auto& owned : object.components()) {
    Component* c = owned.get();
    if (c->isDestroyed()) continue;
    if (!parts.canvas) parts.canvas = componentCast<Canvas>(c);
    if (!parts.rect) parts.rect = componentCast<RectTransform>(c);
    if (!parts.group) parts.group = componentCast<CanvasGroup>(c);
  }
  return parts;
}

// The z angle of a rotation, degrees; most elements are not turned at all.
float zDegrees(const SceneObject& object) {
  if (object.localRotation() == glm::identity<Quat>()) return 0.0f;
  return object.localEulerAngles().z;
}
}  // namespace

void UiLayout::visit(SceneObject& object, const Frame& parent, Canvas* canvas, bool isCanvasRoot) {
  if (!object.activeInHierarchy()) return;
  const UiParts parts = uiPartsOf(object);
  if (!isCanvasRoot && parts.canvas) {
    if (!parts.canvas->enabled()) return;
    canvas = parts.canvas;  // a nested canvas: its elements draw with its own order
  }
  Frame frame = parent;
  Vec2 localPivot = 0.5f * (parent.min + parent.max);
  RectTransform* rt = isCanvasRoot ? nullptr : parts.rect;
  if (rt) {
    const Vec2 span = parent.max - parent.min;
    const Vec2 aMin = parent.min + rt->anchorMin * span, aMax = parent.min + rt->anchorMax * span;
    const Vec2 size = (aMax - aMin) + rt->size;
    localPivot = aMin + (aMax - aMin) * rt->pivot + rt->anchoredPosition;
    // The element's own space: origin at its pivot, turned and scaled by its object.
    const Vec3 scale = object.localScale();
    frame.origin = toCanvas(parent, localPivot);
    frame.rotation = parent.rotation + zDegrees(object);
    frame.scale = parent.scale * Vec2(scale.x, scale.y);
    frame.min = -size * rt->pivot;
    frame.max = frame.min + size;
    localPivot = Vec2(0);
  }
  if (parts.group && parts.group->enabled()) frame.alpha *= std::clamp(parts.group->alpha, 0.0f, 1.0f);
  if (!isCanvasRoot) place(object, parts.rect, frame, localPivot, canvas);
  for (int i = 0; i < object.childCount(); ++i) visit(*object.child(i), frame, canvas, false);
}

void UiLayout::place(SceneObject& object, RectTransform* rt, const Frame& f, Vec2 localPivot, Canvas* canvas) {
  UiNode node;
  node.object = &object;
  node.canvas = canvas;
  const Vec2 pivotCanvas = toCanvas(f, localPivot);
  node.pivot = {pivotCanvas.x * scale_, height_ - pivotCanvas.y * scale_};
  // Relative rectangle in screen pixels: y flips, so top is the rectangle's max y.
  const Vec2 lo = (f.min - localPivot) * f.scale * scale_, hi = (f.max - localPivot) * f.scale * scale_;
  node.rect = {std::min(lo.x, hi.x), std::min(-hi.y, -lo.y), std::max(lo.x, hi.x), std::max(-hi.y, -lo.y)};
  node.rotation = -f.rotation;
  node.alpha = f.alpha;
  if (rt) {
    const Vec2 c = node.centre();
    rt->setScreenPlacement({node.pivot.x, height_ - node.pivot.y},
                           {c.x - 0.5f * (node.rect.z - node.rect.x), c.y - 0.5f * (node.rect.w - node.rect.y),
                            c.x + 0.5f * (node.rect.z - node.rect.x), c.y + 0.5f * (node.rect.w - node.rect.y)});
  }
  nodes_.push_back(node);
}

const UiNode* UiLayout::find(const SceneObject* object) const {
  for (const UiNode& n : nodes_)
    if (n.object == object) return &n;
  return nullptr;
}

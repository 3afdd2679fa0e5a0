/*
 * Computes where each UI element lies on the screen and keeps the result while nothing it depends
 * on changes. Every build gathers the outermost canvases in sorting order and compares each with
 * the inputs recorded when it was last laid out. A canvas that differs is walked again from its
 * root, passing a frame of origin, turn, scale and alpha down to the children. The canvases' nodes
 * are then merged into one list in drawing order. Canvas space has y up and screen space y down;
 * the flip happens when a node is placed.
 */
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
  // The rectangle is relative to the pivot and not yet turned, so its middle is turned before the
  // pivot is added.
  const Vec2 local(0.5f * (rect.x + rect.z), 0.5f * (rect.y + rect.w));
  return pivot + rotate(local, rotation);
}

bool UiNode::contains(Vec2 point) const {
  // Turning the point back the other way lets the test use the unturned rectangle; its edges count
  // as inside.
  const Vec2 local = rotate(point - pivot, -rotation);
  return local.x >= rect.x && local.x <= rect.z && local.y >= rect.y && local.y <= rect.w;
}

Vec2 UiLayout::toCanvas(const Frame& f, Vec2 local) const { return f.origin + rotate(local * f.scale, f.rotation); }

bool UiLayout::Input::operator==(const Input& o) const {
  if (object != o.object || active != o.active) return false;
  if (!active) return true;  // nothing below an inactive object was read
  if (poseVersion != o.poseVersion || childCount != o.childCount || alpha != o.alpha || groupOn != o.groupOn ||
      canvasOn != o.canvasOn || sortingOrder != o.sortingOrder)
    return false;
  for (int i = 0; i < 5; ++i)
    if (rect[i] != o.rect[i]) return false;
  return true;
}

// Takes the first live component of each kind in one walk over the list.
UiLayout::Parts UiLayout::partsOf(const SceneObject& object) {
  Parts parts;
  for (const auto& owned : object.components()) {
    Component* c = owned.get();
    if (c->isDestroyed()) continue;
    if (!parts.canvas) parts.canvas = componentCast<Canvas>(c);
    if (!parts.rect) parts.rect = componentCast<RectTransform>(c);
    if (!parts.group) parts.group = componentCast<CanvasGroup>(c);
  }
  return parts;
}

UiLayout::Input UiLayout::inputOf(SceneObject& object, const Parts& parts) {
  Input in;
  in.object = &object;
  in.parts = parts;
  in.active = object.activeInHierarchy();
  // The other fields keep their defaults here, and the comparison ignores them for inactive
  // objects.
  if (!in.active) return in;
  in.poseVersion = object.poseVersion();  // counts its parents' moves too
  in.childCount = object.childCount();
  if (const RectTransform* rt = parts.rect) {
    in.rect[0] = rt->anchorMin;
    in.rect[1] = rt->anchorMax;
    in.rect[2] = rt->anchoredPosition;
    in.rect[3] = rt->size;
    in.rect[4] = rt->pivot;
  }
  if (parts.group) {
    in.groupOn = parts.group->enabled();
    in.alpha = parts.group->alpha;
  }
  if (parts.canvas) {
    in.canvasOn = parts.canvas->enabled();
    in.sortingOrder = parts.canvas->sortingOrder;
  }
  return in;
}

void UiLayout::build(const World& world, int screenWidth, int screenHeight) {
  const int width = std::max(screenWidth, 1), height = std::max(screenHeight, 1);
  if (width != width_ || height != height_ || &world != world_) allDirty_ = true;
  world_ = &world;
  width_ = width;
  height_ = height;
  // Match width and height equally (a log-average), so both portrait-ish and wide windows
  // keep the layout's proportions.
  scale_ = std::exp2(0.5f * (std::log2(width_ / kReferenceWidth) + std::log2(height_ / kReferenceHeight)));

  std::vector<Canvas*> roots;
  for (Canvas* c : world.findAll<Canvas>()) {
    if (!c->enabled()) continue;
    // Canvases inside another canvas are laid out in their parent's rectangle; the others
    // cover the screen.
    SceneObject& root = c->object();
    if (!root.parent() || !root.parent()->getComponentInParent<Canvas>()) roots.push_back(c);
  }
  // Sorting is stable so equal orders keep creation order.
  std::stable_sort(roots.begin(), roots.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });

  bool changed = allDirty_ || roots.size() != canvases_.size();
  std::vector<CanvasLayout> next(roots.size());
  for (size_t i = 0; i < roots.size(); ++i) {
    auto old =
        std::find_if(canvases_.begin(), canvases_.end(), [&](const CanvasLayout& l) { return l.canvas == roots[i]; });
    // allDirty_ is tested first because unchanged() follows the stored object pointers, which must
    // not be touched after a change of world.
    if (old != canvases_.end() && !allDirty_ && unchanged(*old)) {
      // A reused canvas that changed places still forces a merge, since the merged list depends on
      // the order.
      changed = changed || old - canvases_.begin() != std::ptrdiff_t(i);
      next[i] = std::move(*old);
      continue;
    }
    next[i].canvas = roots[i];
    layOut(next[i]);
    changed = true;
  }
  canvases_ = std::move(next);
  allDirty_ = false;
  if (changed) merge();
}

void UiLayout::layOut(CanvasLayout& layout) {
  Frame screen;
  // The root frame is in canvas units: 1600 screen pixels at scale 2 make it 800 wide.
  screen.max = {width_ / scale_, height_ / scale_};
  layout.nodes.clear();
  layout.inputs.clear();
  visit(layout, layout.canvas->object(), screen, layout.canvas, true);
  ++canvasLayouts_;
}

bool UiLayout::unchanged(const CanvasLayout& layout) const {
  size_t at = 0;
  // Entries left over mean the tree has shrunk since it was read, so that counts as a change.
  return unchangedFrom(layout.inputs, at) && at == layout.inputs.size();
}

// Walks the objects in the order visit() read them, comparing each with what it read.
bool UiLayout::unchangedFrom(const std::vector<Input>& inputs, size_t& at) const {
  if (at >= inputs.size()) return false;
  const Input& was = inputs[at++];
  const Parts& p = was.parts;
  // A component destroyed this frame is still there until the frame ends; visit() skips it.
  if ((p.canvas && p.canvas->isDestroyed()) || (p.rect && p.rect->isDestroyed()) || (p.group && p.group->isDestroyed()))
    return false;
  if (!(inputOf(*was.object, was.parts) == was)) return false;
  if (!was.active || (p.canvas && !was.canvasOn)) return true;  // visit() stopped here
  for (int i = 0; i < was.childCount; ++i) {
    // The stored pointer is matched against the live child before anything is read through it, so
    // replaced or reordered children are caught here.
    if (at >= inputs.size() || inputs[at].object != was.object->child(i)) return false;
    if (!unchangedFrom(inputs, at)) return false;
  }
  return true;
}

void UiLayout::merge() {
  nodes_.clear();
  objects_.clear();
  for (const CanvasLayout& l : canvases_) {
    nodes_.insert(nodes_.end(), l.nodes.begin(), l.nodes.end());
    // Objects that were read but got no node, such as inactive ones, are recorded as well.
    for (const Input& in : l.inputs) objects_.insert(in.object);
  }
  // A nested canvas draws at its own sorting order among the others.
  std::stable_sort(nodes_.begin(), nodes_.end(),
                   [](const UiNode& a, const UiNode& b) { return a.canvas->sortingOrder < b.canvas->sortingOrder; });
}

namespace {
// The z angle of a rotation, degrees; most elements are not turned at all.
float zDegrees(const SceneObject& object) {
  if (object.localRotation() == glm::identity<Quat>()) return 0.0f;
  return object.localEulerAngles().z;
}
}  // namespace

void UiLayout::visit(CanvasLayout& out, SceneObject& object, const Frame& parent, Canvas* canvas, bool isCanvasRoot) {
  const Parts parts = partsOf(object);
  // Recorded before any early return, so that the comparison also notices when a skipped object
  // comes on. unchangedFrom() has to stop at the same places as this walk.
  out.inputs.push_back(inputOf(object, parts));
  if (!object.activeInHierarchy()) return;
  if (!isCanvasRoot && parts.canvas) {
    if (!parts.canvas->enabled()) return;
    canvas = parts.canvas;  // a nested canvas: its elements draw with its own order
  }
  Frame frame = parent;
  // An object without a rectangle passes its parent's frame on and has its pivot in the middle of
  // the parent's area.
  Vec2 localPivot = 0.5f * (parent.min + parent.max);
  RectTransform* rt = isCanvasRoot ? nullptr : parts.rect;
  if (rt) {
    const Vec2 span = parent.max - parent.min;
    const Vec2 aMin = parent.min + rt->anchorMin * span, aMax = parent.min + rt->anchorMax * span;
    // In a parent 800 wide, anchors at 0.5, size 100, pivot 0.5 and position 20 put the pivot at
    // 420, with the element reaching 50 to either side. Anchors at 0 and 1 with size -20 stretch
    // it to 780.
    const Vec2 size = (aMax - aMin) + rt->size;
    localPivot = aMin + (aMax - aMin) * rt->pivot + rt->anchoredPosition;
    // The element's own space: origin at its pivot, turned and scaled by its object.
    const Vec3 scale = object.localScale();
    frame.origin = toCanvas(parent, localPivot);
    frame.rotation = parent.rotation + zDegrees(object);
    frame.scale = parent.scale * Vec2(scale.x, scale.y);
    frame.min = -size * rt->pivot;
    frame.max = frame.min + size;
    // The frame's origin now sits on the pivot, so the pivot is zero in the element's own space.
    localPivot = Vec2(0);
  }
  // Groups multiply: 0.5 inside 0.5 gives 0.25.
  if (parts.group && parts.group->enabled()) frame.alpha *= std::clamp(parts.group->alpha, 0.0f, 1.0f);
  // The root canvas gets no node, so hit tests pass through it.
  if (!isCanvasRoot) place(out, object, parts.rect, frame, localPivot, canvas);
  for (int i = 0; i < object.childCount(); ++i) visit(out, *object.child(i), frame, canvas, false);
}

void UiLayout::place(CanvasLayout& out, SceneObject& object, RectTransform* rt, const Frame& f, Vec2 localPivot,
                     Canvas* canvas) {
  UiNode node;
  node.object = &object;
  node.canvas = canvas;
  const Vec2 pivotCanvas = toCanvas(f, localPivot);
  // At scale 2 on a screen 1000 high, canvas y 100 becomes screen y 800.
  node.pivot = {pivotCanvas.x * scale_, height_ - pivotCanvas.y * scale_};
  // Relative rectangle in screen pixels: y flips, so top is the rectangle's max y.
  const Vec2 lo = (f.min - localPivot) * f.scale * scale_, hi = (f.max - localPivot) * f.scale * scale_;
  // Flipping swaps top and bottom: -10...30 becomes -30...10. The min and max keep the corners
  // ordered when a negative scale mirrors the element.
  node.rect = {std::min(lo.x, hi.x), std::min(-hi.y, -lo.y), std::max(lo.x, hi.x), std::max(-hi.y, -lo.y)};
  // Turning the y axis over reverses the sense of rotation.
  node.rotation = -f.rotation;
  node.alpha = f.alpha;
  if (rt) {
    const Vec2 c = node.centre();
    // The pivot is passed with y measured from the bottom, the rectangle with y from the top. That
    // rectangle keeps the unturned size, centred on the turned middle.
    rt->setScreenPlacement({node.pivot.x, height_ - node.pivot.y},
                           {c.x - 0.5f * (node.rect.z - node.rect.x), c.y - 0.5f * (node.rect.w - node.rect.y),
                            c.x + 0.5f * (node.rect.z - node.rect.x), c.y + 0.5f * (node.rect.w - node.rect.y)});
  }
  out.nodes.push_back(node);
}

// Null for objects that were not placed, such as inactive ones or a root canvas.
const UiNode* UiLayout::find(const SceneObject* object) const {
  for (const UiNode& n : nodes_)
    if (n.object == object) return &n;
  return nullptr;
}

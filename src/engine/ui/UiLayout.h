#pragma once
// Where every UI element sits on screen this frame. Canvases are laid out at a reference
// resolution of 1280x720 scaled to the screen; each element's rectangle follows its
// RectTransform (anchors, anchored position, size, pivot) inside its parent's rectangle, and
// its object's local z rotation and x/y scale about its pivot. No drawing happens here, so
// hit tests work without a window.
//
// Each canvas keeps what its last layout read (pose versions, rectangles, switches, children)
// and is laid out again only when one of them differs, or when markAllDirty() says that the
// objects or components under it may have changed.

#include <unordered_set>
#include <vector>

#include "platform/Math.h"

class SceneObject;
class Canvas;
class CanvasGroup;
class RectTransform;
class World;

struct UiNode {
  SceneObject* object = nullptr;
  Canvas* canvas = nullptr;  // the canvas it is drawn in
  Vec2 pivot{0, 0};          // screen pixels, origin top left, y down
  Vec4 rect{0, 0, 0, 0};     // left, top, right, bottom in pixels relative to the pivot
  float rotation = 0;        // degrees, clockwise on screen
  float alpha = 1;           // product of the canvas groups above it, 0...1

  // The rectangle's centre on screen (pixels, origin top left).
  Vec2 centre() const;
  // True when the screen point (origin top left) falls inside the rotated rectangle.
  bool contains(Vec2 point) const;
};

class UiLayout {
 public:
  static constexpr float kReferenceWidth = 1280, kReferenceHeight = 720;

  // Lays out every active, enabled canvas of the world for a screen of this size in pixels;
  // also stores each RectTransform's placement for game code to read. Canvases whose inputs
  // are as they were at their last layout keep it.
  void build(const World& world, int screenWidth, int screenHeight);
  // The next build lays out every canvas (objects or UI components came or went).
  void markAllDirty() { allDirty_ = true; }
  // True when the object was read by the last layout (freeing it must mark all dirty).
  bool uses(const SceneObject* object) const { return objects_.count(object) != 0; }
  // Canvases laid out since this layout was made, for tests and benchmarks.
  long canvasLayouts() const { return canvasLayouts_; }

  // Elements back to front: canvases by sorting order, then parents before children.
  const std::vector<UiNode>& nodes() const { return nodes_; }
  const UiNode* find(const SceneObject* object) const;
  // Reference pixels to screen pixels.
  float scale() const { return scale_; }
  int screenWidth() const { return width_; }
  int screenHeight() const { return height_; }

 private:
  // A rectangle in reference units, y up, with the transform that maps its local space to the
  // canvas: pivot point, rotation and scale accumulated from the parents.
  struct Frame {
    Vec2 min{0}, max{0};
    Vec2 origin{0};      // canvas position of the local origin
    float rotation = 0;  // degrees anticlockwise
    Vec2 scale{1};
    float alpha = 1;
  };
  // The UI components of one object.
  struct Parts {
    Canvas* canvas = nullptr;
    RectTransform* rect = nullptr;
    CanvasGroup* group = nullptr;
  };
  // What a layout read of one object; equal inputs give an equal placement.
  struct Input {
    SceneObject* object = nullptr;
    Parts parts;
    uint64_t poseVersion = 0;
    bool active = false;
    int childCount = 0;
    Vec2 rect[5]{};  // anchor min and max, anchored position, size, pivot
    float alpha = 1;
    bool groupOn = false, canvasOn = false;
    int sortingOrder = 0;
    bool operator==(const Input& o) const;
  };
  // One root canvas: its elements (nested canvases included) and what they were made from.
  struct CanvasLayout {
    Canvas* canvas = nullptr;
    std::vector<UiNode> nodes;
    std::vector<Input> inputs;
  };

  static Parts partsOf(const SceneObject& object);
  static Input inputOf(SceneObject& object, const Parts& parts);
  bool unchanged(const CanvasLayout& layout) const;
  bool unchangedFrom(const std::vector<Input>& inputs, size_t& at) const;
  void layOut(CanvasLayout& layout);
  void visit(CanvasLayout& out, SceneObject& object, const Frame& parent, Canvas* canvas, bool isCanvasRoot);
  Vec2 toCanvas(const Frame& f, Vec2 local) const;
  void place(CanvasLayout& out, SceneObject& object, RectTransform* rt, const Frame& frame, Vec2 localPivot,
             Canvas* canvas);
  void merge();

  std::vector<CanvasLayout> canvases_;  // root canvases in drawing order
  std::vector<UiNode> nodes_;
  std::unordered_set<const SceneObject*> objects_;
  const World* world_ = nullptr;  // another world: nothing of the last layout is kept
  bool allDirty_ = true;
  long canvasLayouts_ = 0;
  float scale_ = 1;
  int width_ = 0, height_ = 0;
};

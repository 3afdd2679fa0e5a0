#pragma once
// Places a UI element: anchors in its parent rectangle, an anchored position and a size in reference pixels (1280x720).

#include "platform/Component.h"
#include "platform/Math.h"

template <class T>
class ClassBuilder;

class RectTransform : public Component {
 public:
  Vec2 anchorMin = Vec2(0.5f);         // 0...1 of the parent
  Vec2 anchorMax = Vec2(0.5f);         // 0...1 of the parent
  Vec2 anchoredPosition = Vec2(0.0f);  // pixels from the anchor, y up
  Vec2 size = Vec2(100.0f);            // pixels, added to the anchor span
  Vec2 pivot = Vec2(0.5f);             // 0...1 of the element

  // Where the last UI layout put the element (zero before the first layout):
  // its pivot in screen pixels with the origin bottom left, as a camera's screen point of the
  // element reads, and its rectangle (left, top, right, bottom) with the origin top left.
  Vec2 screenPoint() const { return screenPoint_; }
  Vec4 screenRect() const { return screenRect_; }
  void setScreenPlacement(Vec2 point, Vec4 rect) {
    screenPoint_ = point;
    screenRect_ = rect;
  }

  static void describe(ClassBuilder<RectTransform>& c);

 private:
  Vec2 screenPoint_{0.0f};
  Vec4 screenRect_{0.0f};
};

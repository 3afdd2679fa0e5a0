#pragma once
// Places a UI element: anchors in its parent rectangle, an anchored position and a size in reference pixels (1280x720).

#include "platform/Component.h"
#include "platform/Math.h"

template <class T> class ClassBuilder;

class RectTransform : public Component {
 public:
  Vec2 anchorMin = Vec2(0.5f);  // 0...1 of the parent
  Vec2 anchorMax = Vec2(0.5f);  // 0...1 of the parent
  Vec2 anchoredPosition = Vec2(0.0f);  // pixels from the anchor, y up
  Vec2 size = Vec2(100.0f);  // pixels, added to the anchor span
  Vec2 pivot = Vec2(0.5f);  // 0...1 of the element

  static void describe(ClassBuilder<RectTransform>& c);
};

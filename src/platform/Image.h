#pragma once
// A UI picture: a sprite or a plain colour, optionally filled (cut horizontally at fillAmount).

#include "platform/Assets.h"
#include "platform/Component.h"
#include "platform/Math.h"

template <class T>
class ClassBuilder;

class Image : public Component {
 public:
  Sprite sprite = {};         // sprite id
  Color color = Color(1.0f);  // tint and alpha
  float fillAmount = 1.0f;    // 0...1, used when filled
  bool filled = false;        // draws only fillAmount of the width
  bool raycastTarget = true;  // takes pointer events

  static void describe(ClassBuilder<Image>& c);
};

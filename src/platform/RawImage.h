#pragma once
// A UI picture from a texture (downloaded promo images).

#include "platform/Assets.h"
#include "platform/Component.h"
#include "platform/Math.h"

template <class T>
class ClassBuilder;

class RawImage : public Component {
 public:
  Texture texture = {};       // texture id
  Color color = Color(1.0f);  // tint and alpha

  static void describe(ClassBuilder<RawImage>& c);
};

#pragma once
// A directional light.

#include "platform/Component.h"
#include "platform/Math.h"

template <class T>
class ClassBuilder;

class Light : public Component {
 public:
  Color color = Color(1.0f);
  float intensity = 1.0f;
  bool shadows = false;  // casts shadows through the shadow map

  static void describe(ClassBuilder<Light>& c);
};

#pragma once
// A perspective camera; the first enabled one draws the game view.

#include "platform/Component.h"
#include "platform/Math.h"

template <class T>
class ClassBuilder;

class Camera : public Component {
 public:
  float fov = 60.0f;    // vertical field of view in degrees
  float near = 0.3f;    // metres
  float far = 1000.0f;  // metres

  static void describe(ClassBuilder<Camera>& c);
};

#pragma once
// A sphere collider: `radius` metres around `center`, scaled by the object's largest scale.

#include "platform/Collider.h"
#include "platform/Math.h"

template <class T>
class ClassBuilder;

class SphereCollider : public Collider {
 public:
  float radius = 0.5f;  // metres

  static void describe(ClassBuilder<SphereCollider>& c);
};

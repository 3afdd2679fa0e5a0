#pragma once
// A sphere collider.

#include "platform/Collider.h"
#include "platform/Math.h"

template <class T> class ClassBuilder;

class SphereCollider : public Collider {
 public:
  float radius = 0.5f;  // metres

  static void describe(ClassBuilder<SphereCollider>& c);
};

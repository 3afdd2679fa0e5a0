#pragma once
// A box collider.

#include "platform/Collider.h"
#include "platform/Math.h"

template <class T> class ClassBuilder;

class BoxCollider : public Collider {
 public:
  Vec3 size = Vec3(1.0f);  // extent in local metres

  static void describe(ClassBuilder<BoxCollider>& c);
};

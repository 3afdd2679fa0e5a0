#pragma once
// Base of the colliders: a volume that collides or, as a trigger, reports contacts.

#include "platform/Component.h"
#include "platform/Math.h"

template <class T>
class ClassBuilder;

class Collider : public Component {
 public:
  Vec3 center = Vec3(0.0f);  // offset from the object in local metres
  bool isTrigger = false;    // reports enter/stay/exit instead of colliding

  // Adds the shared collider fields to a derived collider's description.
  template <class T>
  static void describeBase(ClassBuilder<T>& c) {
    c.field("center", &T::center).field("isTrigger", &T::isTrigger);
  }
};

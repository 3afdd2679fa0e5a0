#pragma once
// A box collider: `size` in the object's local metres around `center`. Static unless the
// object or an ancestor has a Rigidbody; as a trigger it reports enter, stay and exit.

#include "platform/Collider.h"
#include "platform/Math.h"

template <class T>
class ClassBuilder;

class BoxCollider : public Collider {
 public:
  Vec3 size = Vec3(1.0f);  // extent in local metres

  static void describe(ClassBuilder<BoxCollider>& c);
};

/*
 * Adds the radius after the fields Collider registers for itself.
 */
#include "platform/SphereCollider.h"

#include "platform/Registry.h"

void SphereCollider::describe(ClassBuilder<SphereCollider>& c) {
  Collider::describeBase(c);
  c.field("radius", &SphereCollider::radius);
}

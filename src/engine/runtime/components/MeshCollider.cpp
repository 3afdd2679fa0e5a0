/*
 * Adds the convex flag after the fields Collider registers for itself.
 */
#include "platform/MeshCollider.h"

#include "platform/Registry.h"

void MeshCollider::describe(ClassBuilder<MeshCollider>& c) {
  Collider::describeBase(c);
  c.field("convex", &MeshCollider::convex);
}

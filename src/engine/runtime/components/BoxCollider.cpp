/*
 * Adds the box's size after the fields Collider registers for itself.
 */
#include "platform/BoxCollider.h"

#include "platform/Registry.h"

void BoxCollider::describe(ClassBuilder<BoxCollider>& c) {
  Collider::describeBase(c);
  c.field("size", &BoxCollider::size);
}

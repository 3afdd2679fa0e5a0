/*
 * Spins its node by a fixed step each frame, one chosen axis after another.
 */
#include "vehicle/WheelMover.h"

#include "platform/Registry.h"
#include "platform/SceneObject.h"

namespace {
void turnAboutOwn(SceneObject& node, Vec3 axis, float degrees) {
  // Multiplying on the right turns about the node's own axis; on the left it would be the
  // parent's.
  node.setLocalRotation(node.localRotation() * glm::angleAxis(glm::radians(degrees), axis));
}
}  // namespace

void WheelMover::update() {
  // No frame time enters, so 10 degrees is 600 per second at 60 frames per second.
  const float degrees = turnSpeed * direction;
  if (X) turnAboutOwn(object(), Vec3(1, 0, 0), degrees);
  if (Y) turnAboutOwn(object(), Vec3(0, 1, 0), degrees);
  if (Z) turnAboutOwn(object(), Vec3(0, 0, 1), degrees);
}

void WheelMover::describe(ClassBuilder<WheelMover>& c) {
  c.field("turnSpeed", &WheelMover::turnSpeed)
      .field("X", &WheelMover::X)
      .field("Y", &WheelMover::Y)
      .field("Z", &WheelMover::Z)
      .field("direction", &WheelMover::direction);
}

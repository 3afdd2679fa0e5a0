/*
 * Writes poses for joint 4 into the rig that obj points to. The flag-driven poses only change the
 * stored angles, while the explicit setter also turns the joint node.
 */
#include "vehicle/updateHand.h"

#include "platform/Registry.h"
#include "platform/SceneObject.h"
#include "vehicle/RearArron.h"

void updateHand::update() {
  if (zero) angleZero();
  // Runs second so that it wins when both flags are set; the z it keeps is then the 0 just stored.
  if (right) angleRight();
}

void updateHand::angleZero() {
  if (refs_.need(*this, obj, "obj")) obj->myRotation_Arrow4 = Vec3(170.0f, 0.0f, 0.0f);
}

void updateHand::angleRight() {
  if (refs_.need(*this, obj, "obj")) obj->myRotation_Arrow4 = Vec3(170.0f, -76.77301f, obj->myRotation_Arrow4.z);
}

void updateHand::setmyRotation_Arrow4() {
  if (!refs_.need(*this, obj, "obj")) return;
  obj->myRotation_Arrow4 = v;
  // Without a node the pose is still stored.
  if (SceneObject* joint = obj->parts[RearArron::Joint4].node) joint->setLocalEulerAngles(obj->myRotation_Arrow4);
}

void updateHand::describe(ClassBuilder<updateHand>& c) {
  c.field("zero", &updateHand::zero)
      .field("right", &updateHand::right)
      .field("obj", &updateHand::obj)
      .field("v", &updateHand::v);
  c.op("angleZero", &updateHand::angleZero)
      .op("angleRight", &updateHand::angleRight)
      .op("setmyRotation_Arrow4", &updateHand::setmyRotation_Arrow4);
}

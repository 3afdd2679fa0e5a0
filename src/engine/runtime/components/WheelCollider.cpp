#include "platform/WheelCollider.h"

#include "platform/Registry.h"
#include "platform/SceneObject.h"

void WheelCollider::getWorldPose(Vec3& position, Quat& rotation) const {
  position = object().position();
  rotation = object().rotation();
}

void WheelCollider::describe(ClassBuilder<WheelCollider>& c) {
  c.field("radius", &WheelCollider::radius);
  c.field("suspensionDistance", &WheelCollider::suspensionDistance);
  c.field("steerAngle", &WheelCollider::steerAngle);
  c.field("motorTorque", &WheelCollider::motorTorque);
  c.field("brakeTorque", &WheelCollider::brakeTorque);
  c.field("rpm", &WheelCollider::rpm);
}

/*
 * Answers ground contact and wheel pose by asking the physics backend, and has an answer ready
 * when none is installed. The wheel's settings are registered as plain fields.
 */
#include "platform/WheelCollider.h"

#include "platform/Physics.h"
#include "platform/Registry.h"
#include "platform/SceneObject.h"

bool WheelCollider::getGroundHit(Hit& hit) const {
  const PhysicsBackend* b = PhysicsBackend::current();
  // Without a backend the result is false and hit is left as it was, so callers should read it
  // only after true.
  return b && b->wheelGroundHit(*this, hit.point, hit.normal);
}

bool WheelCollider::isGrounded() const {
  Hit hit;
  return getGroundHit(hit);
}

void WheelCollider::getWorldPose(Vec3& position, Quat& rotation) const {
  const PhysicsBackend* b = PhysicsBackend::current();
  // When the backend is absent or has no pose for this wheel, the object's own transform stands
  // in.
  if (b && b->wheelPose(*this, position, rotation)) return;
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
  c.field("spring", &WheelCollider::spring);
  c.field("damper", &WheelCollider::damper);
  c.field("friction", &WheelCollider::friction);
  c.field("wheelMass", &WheelCollider::wheelMass);
}

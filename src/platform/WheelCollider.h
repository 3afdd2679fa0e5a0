#pragma once
// A wheel of a vehicle body (the Rigidbody on this object or its nearest ancestor): a ray
// from the wheel's object straight down its own -Y finds the ground, a spring and damper carry
// the body, the tyre drives, brakes and steers. The wheel rolls along the object's +Z.
//
// The wheel's centre hangs between the object's position (suspension fully compressed) and
// suspensionDistance below it (fully extended).

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/SceneObject.h"

template <class T>
class ClassBuilder;

class WheelCollider : public Component {
 public:
  float radius = 0.5f;              // metres
  float suspensionDistance = 0.3f;  // metres of travel
  float steerAngle = 0.0f;          // degrees, positive turns right
  float motorTorque = 0.0f;         // newton metres, positive drives forward
  float brakeTorque = 0.0f;         // newton metres; a braked wheel at rest holds the vehicle
  float rpm = 0.0f;                 // revolutions per minute, + forward (written by the step)
  float spring = 150000.0f;         // suspension stiffness, N/m
  float damper = 15000.0f;          // suspension damping, N·s/m
  float friction = 1.0f;            // tyre grip: largest ground force over the wheel's load
  float wheelMass = 40.0f;          // kilograms, spins the wheel while in the air

  struct Hit {
    Vec3 point{0.0f};
    Vec3 normal{0.0f, 1.0f, 0.0f};
  };
  // True when the wheel touches the ground; fills hit with the contact (world).
  bool getGroundHit(Hit& hit) const;
  bool isGrounded() const;
  // World pose of the wheel centre, turned by the steer angle and the wheel's spin; without
  // a running simulation, the object's own pose.
  void getWorldPose(Vec3& position, Quat& rotation) const;

  static void describe(ClassBuilder<WheelCollider>& c);
};

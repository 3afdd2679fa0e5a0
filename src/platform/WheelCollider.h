#pragma once
// A wheel on a vehicle body: suspension, steering, motor and brake.

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/SceneObject.h"

template <class T> class ClassBuilder;

class WheelCollider : public Component {
 public:
  float radius = 0.5f;  // metres
  float suspensionDistance = 0.3f;  // metres of travel
  float steerAngle = 0.0f;  // degrees, positive turns right
  float motorTorque = 0.0f;  // newton metres
  float brakeTorque = 0.0f;  // newton metres
  float rpm = 0.0f;  // rotation speed in revolutions per minute (written by the simulation)

  struct Hit {
    Vec3 point{0.0f};
    Vec3 normal{0.0f, 1.0f, 0.0f};
  };
  // True when the wheel touches the ground; fills hit with the contact.
  virtual bool getGroundHit(Hit& hit) const { (void)hit; return false; }
  // World pose of the wheel centre and its spin.
  virtual void getWorldPose(Vec3& position, Quat& rotation) const;

  static void describe(ClassBuilder<WheelCollider>& c);
};

#pragma once
// A raycast wheel on a body: a ray down from its mount finds the ground, a spring and damper
// carry the body, and tyre friction drives, brakes and holds it. The wheel's own frame: +Y up
// (the suspension runs down from the mount), +Z forward (before steering), +X the axle.

#include "engine/physics/PhysicsTypes.h"

namespace physics {

class PhysicsBody;
class PhysicsCollider;

struct WheelSettings {
  float radius = 0.5f;              // metres
  float suspensionDistance = 0.3f;  // metres of travel below the mount
  float spring = 150000.0f;         // N/m
  float damper = 15000.0f;          // N·s/m
  float friction = 1.0f;            // tyre grip: the largest ground force over the load
  float mass = 40.0f;               // kilograms, spins the wheel in the air
  Pose mount;                       // the wheel's frame in its body's object frame
};

// Where the wheel touches the ground (valid while grounded).
struct WheelContact {
  Vec3 point{0.0f};  // world
  Vec3 normal{0.0f, 1.0f, 0.0f};
  Vec3 forward{0.0f, 0.0f, 1.0f};  // rolling direction along the ground
  Vec3 sideways{1.0f, 0.0f, 0.0f};
  float force = 0.0f;         // suspension load, newtons
  float forwardSlip = 0.0f;   // m/s of sliding along forward
  float sidewaysSlip = 0.0f;  // m/s of sliding along sideways
  PhysicsCollider* collider = nullptr;
};

class RaycastWheel {
 public:
  RaycastWheel(PhysicsBody& body, const WheelSettings& settings);

  PhysicsBody& body() const { return body_; }
  const WheelSettings& settings() const { return settings_; }
  void setSettings(const WheelSettings& settings) { settings_ = settings; }
  void setMount(const Pose& mount) { settings_.mount = mount; }

  // --- Inputs -----------------------------------------------------------------------------
  float steerAngle() const { return steer_; }  // degrees, positive turns right
  void setSteerAngle(float degrees) { steer_ = degrees; }
  float motorTorque() const { return motor_; }  // N·m, positive drives forward
  void setMotorTorque(float newtonMetres) { motor_ = newtonMetres; }
  float brakeTorque() const { return brake_; }  // N·m, never negative
  void setBrakeTorque(float newtonMetres);

  // --- State after the last step ----------------------------------------------------------
  bool isGrounded() const { return grounded_; }
  const WheelContact& contact() const { return contact_; }
  float rpm() const;                        // revolutions per minute, + forward
  float travel() const { return travel_; }  // metres below the mount, 0...suspensionDistance
  // The wheel's centre and turn (steer, then spin about the axle) in the world.
  Pose worldPose() const;

 private:
  friend class WheelSolver;

  PhysicsBody& body_;
  WheelSettings settings_;
  float steer_ = 0.0f;
  float motor_ = 0.0f;
  float brake_ = 0.0f;
  bool grounded_ = false;
  WheelContact contact_;
  float hitDistance_ = 0.0f;
  float travel_ = 0.0f;
  float spin_ = 0.0f;       // radians per second about the axle
  float spinAngle_ = 0.0f;  // degrees, 0...360
};

}  // namespace physics

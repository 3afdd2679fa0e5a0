/*
 * Builds a rigid body with four raycast wheels in a world passed in by the caller, and keeps plain
 * pointers to them without freeing anything. The body has to be created first, since each wheel is
 * attached to it. Tests then set the controls and read the speed back, stepping the world
 * themselves.
 */
#pragma once
// An 8 t four-wheeled test vehicle on the bare physics world: chassis box, lowered centre of
// mass, steered front wheels and driven rear wheels.

#include <array>

#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RaycastWheel.h"

namespace physics::test {

struct TestVehicle {
  PhysicsBody* body = nullptr;
  std::array<RaycastWheel*, 2> front{};
  std::array<RaycastWheel*, 2> rear{};

  TestVehicle(PhysicsWorld& w, const Pose& origin) {
    body = w.createBody({.mass = 8000.0f}, origin);
    w.attach(w.createCollider(ShapeDesc::box({2.2f, 1.0f, 4.8f}), {}, origin), body, Pose{});
    body->setCenterOfMass({0.0f, -0.3f, 0.0f});
    const float x = 1.0f, y = -0.3f, z = 1.7f;
    // Left wheel first, then right, in both pairs; +z is the front.
    front = {wheel(w, {-x, y, z}), wheel(w, {x, y, z})};
    rear = {wheel(w, {-x, y, -z}), wheel(w, {x, y, -z})};
  }

  RaycastWheel* wheel(PhysicsWorld& w, Vec3 mount) {
    WheelSettings s;
    s.radius = 0.5f;
    s.suspensionDistance = 0.3f;
    s.mount = Pose{mount, Quat(1, 0, 0, 0)};
    return w.createWheel(body, s);
  }

  void drive(float motor, float brake, float steer) {
    for (RaycastWheel* wh : front) wh->setSteerAngle(steer);
    for (RaycastWheel* wh : rear) {
      wh->setMotorTorque(motor);
      wh->setBrakeTorque(brake);
    }
  }

  Vec3 forward() const { return body->pose().rotation * Vec3(0, 0, 1); }
  // Signed speed along the nose: negative in reverse, and sideways sliding adds nothing.
  float speed() const { return glm::dot(body->velocity(), forward()); }
};

}  // namespace physics::test

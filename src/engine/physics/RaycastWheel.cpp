/*
 * Converts the wheel's stored spin, steering and suspension travel into readable speed and a world
 * pose; travel starts fully extended.
 */
#include "engine/physics/RaycastWheel.h"

#include <algorithm>

#include "engine/physics/PhysicsBody.h"

namespace physics {

RaycastWheel::RaycastWheel(PhysicsBody& body, const WheelSettings& settings)
    : body_(body), settings_(settings), travel_(settings.suspensionDistance) {}

void RaycastWheel::setBrakeTorque(float newtonMetres) { brake_ = std::max(newtonMetres, 0.0f); }

// A spin of 2π radians per second gives 60.
float RaycastWheel::rpm() const { return spin_ * 60.0f / glm::two_pi<float>(); }

Pose RaycastWheel::worldPose() const {
  const Pose mount = body_.pose() * settings_.mount;
  const Vec3 up = mount.rotation * Vec3(0, 1, 0);
  const Quat turn =
      glm::angleAxis(glm::radians(steer_), Vec3(0, 1, 0)) * glm::angleAxis(glm::radians(spinAngle_), Vec3(1, 0, 0));
  // Steering is applied outside the spin, so the axle turns with it.
  return {mount.position - up * travel_, mount.rotation * turn};
}

}  // namespace physics

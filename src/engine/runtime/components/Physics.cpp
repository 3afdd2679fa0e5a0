// Physics queries and the backend seam; without a backend the components keep plain state.
#include "platform/Physics.h"

#include <cmath>

namespace {
PhysicsBackend* gBackend = nullptr;
}

PhysicsBackend* PhysicsBackend::current() { return gBackend; }

void PhysicsBackend::install(PhysicsBackend* backend) { gBackend = backend; }

void PhysicsBackend::uninstall(PhysicsBackend* backend) {
  if (gBackend == backend) gBackend = nullptr;
}

namespace Physics {

bool raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance) {
  if (!gBackend || !(maxDistance > 0.0f) || glm::length(direction) < 1e-6f) return false;
  // An endless ray still has to end somewhere: well past the largest map.
  if (!std::isfinite(maxDistance)) maxDistance = 100000.0f;
  return gBackend->raycast(origin, direction, maxDistance, hit);
}

Vec3 gravity() { return gBackend ? gBackend->gravity() : Vec3(0.0f, -9.81f, 0.0f); }

}  // namespace Physics

#pragma once
// Physics queries for game code, and the seam through which the physics engine serves the
// physics components (Rigidbody, colliders, WheelCollider, FracturedObject).
//
// World conventions: Y up, metres, kilograms, seconds; one physics step is 0.02 s.

#include <limits>

#include "platform/Math.h"

class SceneObject;
class Collider;
class Rigidbody;
class WheelCollider;

namespace Physics {

// First thing a ray hits.
struct RaycastHit {
  Vec3 point{0.0f};               // world
  Vec3 normal{0.0f, 1.0f, 0.0f};  // surface normal, unit length
  float distance = 0.0f;          // metres from the origin
  SceneObject* object = nullptr;  // the object of the collider hit
  Collider* collider = nullptr;
};

// Casts a ray from origin along direction (any length) up to maxDistance metres and reports
// the first solid collider hit; triggers are skipped. False when nothing is hit or no
// physics engine runs.
bool raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance = std::numeric_limits<float>::infinity());

// Gravity of the physics world, m/s^2.
Vec3 gravity();

}  // namespace Physics

// --- Engine side ------------------------------------------------------------------------------
// The physics engine installs itself here; the components forward what must act at once
// (a freeze, a velocity) and ask for simulated state. Game code never calls this.
class PhysicsBackend {
 public:
  enum class BodyChange { Constraints, Velocity, AngularVelocity, CenterOfMass, Wake };

  virtual ~PhysicsBackend() = default;

  // The running backend, or null (components then keep plain state).
  static PhysicsBackend* current();
  static void install(PhysicsBackend* backend);
  static void uninstall(PhysicsBackend* backend);

  // A Rigidbody's setter ran: apply it to its body now.
  virtual void bodyChanged(Rigidbody& body, BodyChange what) = 0;
  // Adds an impulse (N·s) at the body's centre of mass.
  virtual void addImpulse(Rigidbody& body, Vec3 impulse) = 0;
  virtual bool isSleeping(const Rigidbody& body) const = 0;
  // Wheel state; false when the wheel has no simulated counterpart.
  virtual bool wheelGroundHit(const WheelCollider& wheel, Vec3& point, Vec3& normal) const = 0;
  virtual bool wheelPose(const WheelCollider& wheel, Vec3& position, Quat& rotation) const = 0;
  virtual bool raycast(Vec3 origin, Vec3 direction, float maxDistance, Physics::RaycastHit& hit) const = 0;
  virtual Vec3 gravity() const = 0;
};

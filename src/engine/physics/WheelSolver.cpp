#include "engine/physics/WheelSolver.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RaycastWheel.h"

namespace physics {

namespace {

constexpr int Iterations = 8;
// Below this ground speed (m/s) a wheel braked harder than it is driven locks and holds.
constexpr float HoldSpeed = 0.3f;
// Rolling resistance of a free wheel, times its load.
constexpr float RollingResistance = 0.015f;
// How much of the bottomed-out depth is pushed back per second.
constexpr float BumpStiffness = 10.0f;
constexpr int MaxWheels = 16;

// What one grounded wheel solves this step.
struct Row {
  RaycastWheel* wheel = nullptr;
  btVector3 point, normal, forward, side;
  btRigidBody* ground = nullptr;  // a dynamic body under the wheel, else null
  float load = 0.0f;              // N·s this step (spring and damper)
  float grip = 0.0f;              // largest tyre impulse this step
  float resist = 0.0f;            // largest brake / rolling impulse this step
  float drive = 0.0f;             // motor impulse this step
  bool locked = false;
  float bumpDepth = 0.0f;  // metres the wheel sinks beyond its travel
  float forwardImpulse = 0.0f, sideImpulse = 0.0f, bumpImpulse = 0.0f;
};

// Steered wheels turn about one centre on the line of the unsteered axle, the inner wheel
// more than the outer, so that no tyre fights another. The given angle is that of a wheel
// on the body's centre line. Returns degrees for each wheel.
std::array<float, MaxWheels> steerGeometry(const std::vector<RaycastWheel*>& wheels) {
  std::array<float, MaxWheels> angles{};
  float axleZ = 0.0f;
  int unsteered = 0;
  for (std::size_t i = 0; i < wheels.size() && i < MaxWheels; ++i) {
    angles[i] = wheels[i]->steerAngle();
    if (std::abs(angles[i]) < 1e-4f) {
      axleZ += wheels[i]->settings().mount.position.z;
      ++unsteered;
    }
  }
  if (unsteered == 0) return angles;
  axleZ /= static_cast<float>(unsteered);
  for (std::size_t i = 0; i < wheels.size() && i < MaxWheels; ++i) {
    const float delta = glm::radians(angles[i]);
    const Vec3 mount = wheels[i]->settings().mount.position;
    const float base = mount.z - axleZ;
    if (std::abs(angles[i]) < 1e-4f || std::abs(base) < 0.1f || std::abs(angles[i]) >= 89.0f) continue;
    const float radius = base / std::tan(delta);  // centre's x on the axle line
    float turned = std::atan(base / (radius - mount.x));
    if (turned * delta < 0.0f) turned += (delta > 0.0f ? 1.0f : -1.0f) * glm::pi<float>();
    angles[i] = std::clamp(glm::degrees(turned), -89.0f, 89.0f);
  }
  return angles;
}

btVector3 predictedGravityStep(const btRigidBody& body, float dt) {
  if (body.getInvMass() == 0.0f) return btVector3(0, 0, 0);
  return body.getGravity() * body.getLinearFactor() * dt;
}

// Velocity of a point after this step's gravity, relative to the ground under it.
btVector3 pointVelocity(const btRigidBody& body, const Row& row, float dt) {
  btVector3 v =
      body.getVelocityInLocalPoint(row.point - body.getCenterOfMassPosition()) + predictedGravityStep(body, dt);
  if (row.ground) {
    v -= row.ground->getVelocityInLocalPoint(row.point - row.ground->getCenterOfMassPosition()) +
         predictedGravityStep(*row.ground, dt);
  }
  return v;
}

float denominator(const btRigidBody& body, const Row& row, const btVector3& dir) {
  float d = body.computeImpulseDenominator(row.point, dir);
  if (row.ground) d += row.ground->computeImpulseDenominator(row.point, dir);
  return d;
}

void push(btRigidBody& body, const Row& row, const btVector3& impulse) {
  body.applyImpulse(impulse, row.point - body.getCenterOfMassPosition());
  if (row.ground) {
    row.ground->activate(true);
    row.ground->applyImpulse(-impulse, row.point - row.ground->getCenterOfMassPosition());
  }
}

// Adds to an accumulated impulse within [lo, hi]; returns the change actually made.
float accumulate(float& total, float delta, float lo, float hi) {
  const float before = total;
  total = std::clamp(total + delta, lo, hi);
  return total - before;
}

}  // namespace

void WheelSolver::step(PhysicsWorld& world, PhysicsBody& body, float dt) {
  btRigidBody& rb = body.bullet();
  const auto& wheels = body.wheels();
  if (wheels.empty() || dt <= 0.0f) return;

  const bool driven =
      std::any_of(wheels.begin(), wheels.end(), [](const RaycastWheel* w) { return w->motorTorque() != 0.0f; });
  const bool frozen = body.constraints() == Freeze::All;
  if (body.isSleeping() && driven && !frozen) body.wake();
  if (body.isSleeping()) return;  // at rest: keep the last contacts

  for (RaycastWheel* wheel : wheels) sense(world, body, *wheel);
  if (body.isKinematic() || frozen) {
    for (RaycastWheel* wheel : wheels) wheel->spin_ = 0.0f;
    return;
  }

  // Springs and dampers, from the velocity the body has now.
  const std::array<float, MaxWheels> steering = steerGeometry(wheels);
  std::array<Row, MaxWheels> rows;
  int count = 0;
  for (std::size_t k = 0; k < wheels.size(); ++k) {
    RaycastWheel* wheel = wheels[k];
    if (!wheel->grounded_ || k >= MaxWheels) {
      spinFree(*wheel, dt);
      continue;
    }
    const WheelSettings& s = wheel->settings_;
    Row& row = rows[count++];
    row.wheel = wheel;
    row.point = toBt(wheel->contact_.point);
    row.normal = toBt(wheel->contact_.normal);
    PhysicsBody* groundBody = wheel->contact_.collider ? wheel->contact_.collider->body() : nullptr;
    if (groundBody && !groundBody->isKinematic() && groundBody != &body) row.ground = &groundBody->bullet();

    const Pose mount = body.pose() * s.mount;
    const btVector3 up = toBt(mount.rotation * Vec3(0, 1, 0));
    const Quat steer = glm::angleAxis(glm::radians(steering[k]), Vec3(0, 1, 0));
    const btVector3 heading = toBt(mount.rotation * (steer * Vec3(0, 0, 1)));
    btVector3 forward = heading - row.normal * heading.dot(row.normal);
    if (forward.length2() < 1e-6f) forward = up.cross(row.normal).cross(row.normal);
    row.forward = forward.normalized();
    row.side = row.normal.cross(row.forward).normalized();

    const float compression = s.suspensionDistance - wheel->travel_;
    const btVector3 v = rb.getVelocityInLocalPoint(row.point - rb.getCenterOfMassPosition());
    const float closing = -v.dot(up);
    const float force = std::max(s.spring * compression + s.damper * closing, 0.0f);
    row.load = force * dt;
    row.bumpDepth = std::max(s.radius - wheel->hitDistance_, 0.0f);
    push(rb, row, row.normal * row.load);
    wheel->contact_.force = force;

    row.grip = s.friction * row.load;
    const float along = pointVelocity(rb, row, dt).dot(row.forward);
    row.locked = wheel->brake_ > std::abs(wheel->motor_) && std::abs(along) < HoldSpeed;
    if (row.locked) {
      row.resist = row.grip;
    } else {
      row.drive = std::clamp(wheel->motor_ / s.radius * dt, -row.grip, row.grip);
      row.resist = std::min(wheel->brake_ / s.radius * dt + RollingResistance * row.load, row.grip);
      push(rb, row, row.forward * row.drive);
    }
  }

  // Tyre friction: sideways and along, against the velocity after gravity (Gauss-Seidel).
  for (int it = 0; it < Iterations; ++it) {
    for (int i = 0; i < count; ++i) {
      Row& row = rows[i];
      if (row.bumpDepth > 0.0f) {
        const float vn = pointVelocity(rb, row, dt).dot(row.normal) - row.bumpDepth * BumpStiffness;
        const float d = accumulate(row.bumpImpulse, -vn / denominator(rb, row, row.normal), 0.0f, 1e30f);
        push(rb, row, row.normal * d);
      }
      const float vf = pointVelocity(rb, row, dt).dot(row.forward);
      const float df = accumulate(row.forwardImpulse, -vf / denominator(rb, row, row.forward), -row.resist, row.resist);
      push(rb, row, row.forward * df);

      const float used = row.drive + row.forwardImpulse;
      const float sideLimit = std::sqrt(std::max(row.grip * row.grip - used * used, 0.0f));
      const float vs = pointVelocity(rb, row, dt).dot(row.side);
      const float ds = accumulate(row.sideImpulse, -vs / denominator(rb, row, row.side), -sideLimit, sideLimit);
      push(rb, row, row.side * ds);
    }
  }

  // Wheel spin follows the ground unless the brake holds it.
  for (int i = 0; i < count; ++i) {
    Row& row = rows[i];
    RaycastWheel& wheel = *row.wheel;
    const btVector3 v = pointVelocity(rb, row, dt);
    wheel.contact_.forwardSlip = v.dot(row.forward);
    wheel.contact_.sidewaysSlip = v.dot(row.side);
    wheel.contact_.forward = fromBt(row.forward);
    wheel.contact_.sideways = fromBt(row.side);
    const btVector3 rolling = rb.getVelocityInLocalPoint(row.point - rb.getCenterOfMassPosition());
    wheel.spin_ = row.locked ? 0.0f : rolling.dot(row.forward) / wheel.settings_.radius;
    wheel.spinAngle_ = std::fmod(wheel.spinAngle_ + glm::degrees(wheel.spin_ * dt), 360.0f);
    if (wheel.spinAngle_ < 0.0f) wheel.spinAngle_ += 360.0f;
  }
}

void WheelSolver::sense(PhysicsWorld& world, PhysicsBody& body, RaycastWheel& wheel) {
  const WheelSettings& s = wheel.settings_;
  const Pose mount = body.pose() * s.mount;
  const Vec3 down = mount.rotation * Vec3(0, -1, 0);
  const float reach = s.suspensionDistance + s.radius;
  const std::optional<RayHit> hit = world.raycast(mount.position, down, reach, &body);
  wheel.grounded_ = hit.has_value();
  if (!hit) {
    wheel.travel_ = s.suspensionDistance;
    wheel.hitDistance_ = reach;
    wheel.contact_ = WheelContact{};
    return;
  }
  wheel.hitDistance_ = hit->distance;
  wheel.travel_ = std::clamp(hit->distance - s.radius, 0.0f, s.suspensionDistance);
  wheel.contact_.point = hit->point;
  wheel.contact_.normal = hit->normal;
  wheel.contact_.collider = hit->collider;
}

void WheelSolver::spinFree(RaycastWheel& wheel, float dt) {
  const WheelSettings& s = wheel.settings_;
  const float inertia = std::max(0.5f * s.mass * s.radius * s.radius, 1e-3f);
  wheel.spin_ += wheel.motor_ / inertia * dt;
  const float braking = wheel.brake_ / inertia * dt + std::abs(wheel.spin_) * 0.5f * dt;
  wheel.spin_ = wheel.spin_ > 0.0f ? std::max(wheel.spin_ - braking, 0.0f) : std::min(wheel.spin_ + braking, 0.0f);
  wheel.spinAngle_ = std::fmod(wheel.spinAngle_ + glm::degrees(wheel.spin_ * dt), 360.0f);
  if (wheel.spinAngle_ < 0.0f) wheel.spinAngle_ += 360.0f;
}

}  // namespace physics

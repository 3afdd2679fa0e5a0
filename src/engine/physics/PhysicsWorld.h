#pragma once
// The Bullet world behind the game's physics components: bodies, colliders, raycast wheels,
// trigger pairs and ray queries. One step is one fixed update of the game.
//
// Ownership: the world owns every body, collider and wheel it creates; destroy them through
// the world. Bodies and colliders never see scene objects: the component layer passes poses in
// and reads poses out, and tags colliders with an owner key that comes back in trigger events.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/physics/PhysicsTypes.h"

class btBroadphaseInterface;
class btCollisionConfiguration;
class btCollisionDispatcher;
class btConstraintSolver;
class btDiscreteDynamicsWorld;
class btCollisionObject;
struct btOverlapFilterCallback;

namespace physics {

class PhysicsBody;
class PhysicsCollider;
class RaycastWheel;
class TriggerTracker;
struct BodySettings;
struct ColliderSettings;
struct WheelSettings;

enum class TriggerPhase { Enter, Stay, Exit };

// One end of a trigger pair, valid even after its collider is gone.
struct ColliderRef {
  int id = 0;               // the collider's serial number
  std::uint64_t owner = 0;  // the owner key given at creation
};

// A trigger pair changing or lasting; at least one of `a`, `b` is a trigger.
struct TriggerEvent {
  TriggerPhase phase = TriggerPhase::Enter;
  ColliderRef a;  // the collider with the smaller serial number
  ColliderRef b;
};

// First hit of a ray.
struct RayHit {
  Vec3 point{0.0f};
  Vec3 normal{0.0f, 1.0f, 0.0f};
  float distance = 0.0f;  // metres from the ray's start
  PhysicsCollider* collider = nullptr;
};

class PhysicsWorld {
 public:
  explicit PhysicsWorld(Vec3 gravity = Vec3(0.0f, -9.81f, 0.0f));
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // --- Bodies -----------------------------------------------------------------------------
  // A body at `origin` (its object's frame). It carries no shape until colliders attach.
  PhysicsBody* createBody(const BodySettings& settings, const Pose& origin);
  // Attached colliders fall back to static ones where they stand; wheels are destroyed.
  void destroyBody(PhysicsBody* body);

  // --- Colliders --------------------------------------------------------------------------
  // A collider standing alone (static, or a trigger) at `objectPose` in the world.
  PhysicsCollider* createCollider(const ShapeDesc& shape, const ColliderSettings& settings, const Pose& objectPose);
  // Pairs it was in end with exit events at the next step.
  void destroyCollider(PhysicsCollider* collider);
  // Solid colliders become part of the body's shape; triggers only move with it.
  // `localPose` is the collider object's frame relative to the body's origin.
  void attach(PhysicsCollider* collider, PhysicsBody* body, const Pose& localPose);
  // Back to a standalone static collider (or trigger) at `objectPose`.
  void detach(PhysicsCollider* collider, const Pose& objectPose);
  // Moves a solid part within its body (a bucket turning on an arm), or a riding trigger.
  void setLocalPose(PhysicsCollider* collider, const Pose& localPose);
  // Rebuilds the shape for a new object scale, or a new shape; its pairs go on.
  void setScale(PhysicsCollider* collider, Vec3 scale);
  void setShape(PhysicsCollider* collider, const ShapeDesc& shape);
  // Ends the collider's pairs now and returns their exits (instead of at the next step).
  std::vector<TriggerEvent> endPairs(PhysicsCollider* collider);
  // Off: out of the world, its pairs end with exits at the next step.
  void setEnabled(PhysicsCollider* collider, bool enabled);

  // --- Wheels -----------------------------------------------------------------------------
  RaycastWheel* createWheel(PhysicsBody* body, const WheelSettings& settings);
  void destroyWheel(RaycastWheel* wheel);

  // --- Simulation -------------------------------------------------------------------------
  // Wheels, then one Bullet step of `dt` seconds, then trigger pairs and contact impulses.
  void step(float dt = FixedStep);
  // The trigger events of the last step (enters and stays in pair order, then exits).
  const std::vector<TriggerEvent>& triggerEvents() const { return events_; }
  // Steps taken so far.
  std::uint64_t stepCount() const { return steps_; }

  // --- Queries ----------------------------------------------------------------------------
  // First solid collider along the ray within `maxDistance` metres; triggers are skipped,
  // and so is every collider of the body `ignore` and its rig.
  std::optional<RayHit> raycast(Vec3 from, Vec3 direction, float maxDistance,
                                const PhysicsBody* ignore = nullptr) const;
  // Total contact impulse (N·s) on a collider created with reportImpulse, last step.
  float impulseOn(const PhysicsCollider* collider) const;

  // --- Counts (for tests and the benchmark) -----------------------------------------------
  int bodyCount() const { return static_cast<int>(bodies_.size()); }
  int colliderCount() const { return static_cast<int>(colliders_.size()); }

  // Backend access for the other physics classes only.
  btDiscreteDynamicsWorld& bullet() { return *world_; }
  const btDiscreteDynamicsWorld& bullet() const { return *world_; }
  Vec3 gravity() const { return gravity_; }

 private:
  void addStandalone(PhysicsCollider* collider);
  void removeStandalone(PhysicsCollider* collider);
  void enterWorld(PhysicsCollider* collider);
  void leaveWorld(PhysicsCollider* collider);
  void rebuild(PhysicsCollider* collider, const ShapeDesc* shape, Vec3 scale);
  void collectContacts();
  PhysicsCollider* colliderAt(const btCollisionObject* object, int childIndex) const;

  Vec3 gravity_;
  std::unique_ptr<btCollisionConfiguration> configuration_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<btBroadphaseInterface> broadphase_;
  std::unique_ptr<btConstraintSolver> solver_;
  std::unique_ptr<btDiscreteDynamicsWorld> world_;
  std::unique_ptr<btOverlapFilterCallback> filter_;
  std::unique_ptr<TriggerTracker> tracker_;

  std::vector<std::unique_ptr<PhysicsBody>> bodies_;
  std::vector<std::unique_ptr<PhysicsCollider>> colliders_;
  std::vector<std::unique_ptr<RaycastWheel>> wheels_;
  std::vector<PhysicsCollider*> impulseTouched_;
  std::vector<TriggerEvent> events_;
  int nextColliderId_ = 1;
  int nextBodyId_ = 1;
  std::uint64_t steps_ = 0;
};

}  // namespace physics

#pragma once
// The physics engine of the running game: binds the physics components (Rigidbody,
// BoxCollider, SphereCollider, MeshCollider, WheelCollider, FracturedObject, DeformableTerrain)
// of live objects
// to the Bullet world, and in every fixed step, after the components' fixedUpdate:
//   1. carries poses and fields of objects into the world (kinematic bodies, moved colliders,
//      teleports, freezes, wheel inputs),
//   2. steps the world by 0.02 s,
//   3. writes the simulated poses, velocities and wheel speeds back,
//   4. sends trigger enter / stay / exit to the components of both objects of each pair,
//   5. breaks fractured walls and removes their old chunks.
//
//   PhysicsModule physics;          // installs itself into the running engine
//   ...                             // frames run; physics.world() for tests and benchmarks

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/physics/PhysicsWorld.h"
#include "engine/runtime/EngineModule.h"
#include "platform/Physics.h"

class Collider;
class DeformableTerrain;
class Engine;
class FracturedObject;
class Rigidbody;
class SceneObject;
class WheelCollider;

namespace physics {

class FractureSystem;
class TerrainCollider;

class PhysicsModule : public EngineModule, public PhysicsBackend {
 public:
  // Joins the running engine (Engine::current()) and binds what is already live.
  PhysicsModule();
  ~PhysicsModule() override;
  PhysicsModule(const PhysicsModule&) = delete;
  PhysicsModule& operator=(const PhysicsModule&) = delete;

  PhysicsWorld& world() { return *world_; }
  // The simulated counterparts of components (null when not bound).
  PhysicsBody* bodyOf(const Rigidbody& body) const;
  PhysicsCollider* colliderOf(const Collider& collider) const;
  // Seconds of physics time stepped so far.
  double clock() const { return clock_; }

  // --- EngineModule -----------------------------------------------------------------------
  void physicsStep(float dt) override;
  void componentEnabled(Component& c) override;
  void componentDisabled(Component& c) override;
  void objectDestroyed(SceneObject& o) override;

  // --- PhysicsBackend ---------------------------------------------------------------------
  void bodyChanged(Rigidbody& body, BodyChange what) override;
  void addImpulse(Rigidbody& body, Vec3 impulse) override;
  bool isSleeping(const Rigidbody& body) const override;
  bool wheelGroundHit(const WheelCollider& wheel, Vec3& point, Vec3& normal) const override;
  bool wheelPose(const WheelCollider& wheel, Vec3& position, Quat& rotation) const override;
  bool raycast(Vec3 origin, Vec3 direction, float maxDistance, Physics::RaycastHit& hit) const override;
  Vec3 gravity() const override;

 private:
  struct BodyLink;
  struct ColliderLink;
  struct WheelLink;
  struct TerrainLink;
  friend class FractureSystem;

  void bindAll();
  void bindBody(Rigidbody& c);
  void bindCollider(Collider& c);
  void bindWheel(WheelCollider& c);
  void unbindBody(Rigidbody& c);
  void unbindCollider(Collider& c);
  void unbindWheel(WheelCollider& c);
  void bindTerrain(DeformableTerrain& c);
  void unbindTerrain(DeformableTerrain& c);

  void syncBodies();
  void syncColliders();
  void syncWheels();
  void syncTerrains();
  void writeBack();
  void sendTriggers();
  void notify(SceneObject& target, SceneObject& other, TriggerPhase phase);
  void sendExitsNow(const std::vector<TriggerEvent>& exits);

  BodyLink* ownerOf(const SceneObject& object) const;
  void rebuildCollider(ColliderLink& link);
  void warnOnce(ColliderLink& link, const std::string& problem);
  void placeCollider(ColliderLink& link);
  SceneObject* objectById(std::uint64_t id) const;

  std::unique_ptr<PhysicsWorld> world_;
  std::unique_ptr<FractureSystem> fracture_;
  // Bind order is kept: the world sees bodies and colliders in the same order every run.
  std::vector<std::unique_ptr<BodyLink>> bodies_;
  std::vector<std::unique_ptr<ColliderLink>> colliders_;
  std::vector<std::unique_ptr<WheelLink>> wheels_;
  std::vector<std::unique_ptr<TerrainLink>> terrains_;
  std::unordered_map<const Component*, BodyLink*> bodyIndex_;
  std::unordered_map<const Component*, ColliderLink*> colliderIndex_;
  std::unordered_map<const Component*, WheelLink*> wheelIndex_;
  std::unordered_map<const PhysicsCollider*, ColliderLink*> byCollider_;
  std::unordered_map<std::uint64_t, SceneObject*> objects_;  // objects of colliders, by id
  bool topologyDirty_ = true;                                // a body came or went: owners and rigs are looked at again
  double clock_ = 0.0;
};

}  // namespace physics

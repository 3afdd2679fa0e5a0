#pragma once
// A collider: a shape on an object. Either part of a body's shape (solid, on a body), or a
// standalone collision object: a static collider, or a trigger (which moves with its body).

#include <cstdint>
#include <memory>

#include "engine/physics/PhysicsTypes.h"

class btCollisionShape;
class btCollisionObject;
class btTriangleMesh;
class btCollisionWorld;

namespace physics {

class PhysicsBody;

struct ColliderSettings {
  bool trigger = false;        // reports pairs, pushes nothing
  std::uint64_t owner = 0;     // comes back in trigger events
  Vec3 scale{1.0f};            // the object's world scale, baked into the shape
  bool reportImpulse = false;  // sums contact impulses for PhysicsWorld::impulseOn
};

class PhysicsCollider {
 public:
  PhysicsCollider(int id, const ShapeDesc& shape, const ColliderSettings& settings);
  ~PhysicsCollider();
  PhysicsCollider(const PhysicsCollider&) = delete;
  PhysicsCollider& operator=(const PhysicsCollider&) = delete;

  int id() const { return id_; }
  std::uint64_t owner() const { return settings_.owner; }
  bool isTrigger() const { return settings_.trigger; }
  bool isEnabled() const { return enabled_; }
  bool reportsImpulse() const { return settings_.reportImpulse; }
  // The body it belongs to (solid part or riding trigger); nullptr when static.
  PhysicsBody* body() const { return body_; }
  const ShapeDesc& shape() const { return desc_; }
  Vec3 scale() const { return settings_.scale; }

  // Standalone colliders: where the collider's object stands. Static colliders may be moved
  // (a tweened car); triggers of a body are moved each step by their object.
  Pose worldPose() const;
  void setWorldPose(const Pose& objectPose);

  // While on a body: the collider object's frame relative to the body's origin.
  const Pose& attachPose() const { return attachPose_; }

  // Backend access for the other physics classes.
  btCollisionShape& bulletShape() { return *shape_; }
  btCollisionObject* bulletObject() { return object_.get(); }
  // The shape's frame within its object's frame (centre, heightfield offset; scaled).
  const Pose& shapeOffset() const { return offset_; }

 private:
  friend class PhysicsWorld;
  friend class PhysicsBody;
  void build();  // shape from the description at the current scale

  int id_;
  ShapeDesc desc_;
  ColliderSettings settings_;
  bool enabled_ = true;
  bool inWorld_ = false;
  PhysicsBody* body_ = nullptr;
  btCollisionWorld* world_ = nullptr;  // set while a standalone object is in the world
  int rig_ = 0;
  float impulse_ = 0.0f;  // contact impulse of the last step
  Pose attachPose_;       // object frame relative to the body origin, while on a body
  Pose offset_;
  std::unique_ptr<btTriangleMesh> mesh_;
  std::unique_ptr<btCollisionShape> shape_;
  std::unique_ptr<btCollisionObject> object_;  // standalone only
};

}  // namespace physics

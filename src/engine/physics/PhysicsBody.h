#pragma once
// A rigid body: dynamic (moved by the simulation) or kinematic (moved by its object).
// Its origin is its object's frame; the centre of mass may sit elsewhere in that frame.

#include <memory>
#include <vector>

#include "engine/physics/PhysicsTypes.h"

class btRigidBody;
class btCompoundShape;
class btTransform;

namespace physics {

class PhysicsWorld;
class PhysicsCollider;
class RaycastWheel;

struct BodySettings {
  float mass = 1.0f;       // kilograms; at most a tiny minimum for dynamic bodies
  bool kinematic = false;  // moved by its object, pushes dynamic bodies, feels nothing
  bool gravity = true;
  int constraints = 0;       // Freeze bits
  float drag = 0.0f;         // per second: velocity falls as exp(-drag * t)
  float angularDrag = 0.0f;  // per second, for turning
};

class PhysicsBody {
 public:
  PhysicsBody(PhysicsWorld& world, int id, const BodySettings& settings, const Pose& origin);
  ~PhysicsBody();
  PhysicsBody(const PhysicsBody&) = delete;
  PhysicsBody& operator=(const PhysicsBody&) = delete;

  int id() const { return id_; }

  // --- Pose and motion --------------------------------------------------------------------
  Pose pose() const;                 // the object's frame in the world
  void setPose(const Pose& origin);  // teleport (dynamic) or move (kinematic)
  Vec3 velocity() const;             // m/s, of the centre of mass
  void setVelocity(Vec3 metresPerSecond);
  Vec3 angularVelocity() const;  // rad/s
  void setAngularVelocity(Vec3 radiansPerSecond);
  void addImpulse(Vec3 impulse, Vec3 worldPoint);  // N·s at a world point
  bool isSleeping() const;
  void wake();

  // --- Settings ---------------------------------------------------------------------------
  float mass() const { return settings_.mass; }
  void setMass(float kilograms);
  bool isKinematic() const { return settings_.kinematic; }
  void setKinematic(bool kinematic);
  bool usesGravity() const { return settings_.gravity; }
  void setGravity(bool on);
  void setDrag(float linearPerSecond, float angularPerSecond);
  // Freeze bits (2/4/8 position, 16/32/64 rotation); freezing stops those motions at once.
  int constraints() const { return settings_.constraints; }
  void setConstraints(int bits);
  // Centre of mass in the object's frame; automatic (centre of the colliders) until set.
  Vec3 centerOfMass() const { return com_; }
  void setCenterOfMass(Vec3 local);
  void resetCenterOfMass();
  // Bodies of one rig (a body and the bodies under it) never touch each other.
  int rig() const { return rig_; }
  void setRig(int rigId);

  // --- Parts ------------------------------------------------------------------------------
  const std::vector<PhysicsCollider*>& colliders() const { return solids_; }
  const std::vector<RaycastWheel*>& wheels() const { return wheels_; }

  // Backend access for the other physics classes.
  btRigidBody& bullet() { return *body_; }
  const btRigidBody& bullet() const { return *body_; }

 private:
  friend class PhysicsWorld;
  void addSolid(PhysicsCollider* collider, const Pose& localPose);
  void removeSolid(PhysicsCollider* collider);
  void moveSolid(PhysicsCollider* collider, const Pose& localPose);
  void addWheel(RaycastWheel* wheel) { wheels_.push_back(wheel); }
  void removeWheel(RaycastWheel* wheel);
  void rebuildShape();  // child transforms relative to the centre of mass
  void updateMassProps();
  void applyFactors();
  void readd();  // re-enters the world after a change of kind
  Vec3 automaticCenter() const;
  // A kinematic move too far for one step is a teleport, not a push.
  static bool isJump(const btTransform& from, const btTransform& to);

  PhysicsWorld& world_;
  int id_;
  int rig_;
  BodySettings settings_;
  Vec3 com_{0.0f};
  bool comSet_ = false;
  std::unique_ptr<btCompoundShape> shape_;
  std::unique_ptr<btRigidBody> body_;
  std::vector<PhysicsCollider*> solids_;
  std::vector<Pose> solidPoses_;  // each solid's object frame relative to the origin
  std::vector<RaycastWheel*> wheels_;
};

}  // namespace physics

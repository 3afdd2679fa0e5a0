#pragma once
// A simulated body. Its object's world pose is where the body is: the physics step moves the
// object (dynamic bodies), or the object moves the body (kinematic ones, animated by tweens or
// carried by a parent). Colliders on the object and on its children that have no body of
// their own make up its shape.
//
// Constraints are a bit set: 2, 4, 8 freeze position x, y, z; 16, 32, 64 freeze rotation
// x, y, z (world axes); 126 freezes all (the vehicle held still), 0 none (released).

#include "platform/Component.h"
#include "platform/Math.h"

template <class T>
class ClassBuilder;

class Rigidbody : public Component {
 public:
  float mass = 1.0f;         // kilograms
  bool isKinematic = false;  // moved by its object, not simulated
  bool useGravity = true;
  int constraints = 0;        // freeze bits; writes take effect at the next physics step
  float drag = 0.0f;          // per second: velocity falls as exp(-drag * t) when nothing pushes
  float angularDrag = 0.05f;  // the same for turning

  static constexpr int FreezeAll = 126;
  static constexpr int FreezeNone = 0;

  // Sets the freeze bits and applies them at once: a frozen axis stops now.
  void setConstraints(int bits);

  // Velocity of the centre of mass, m/s, as of the last physics step (or as set).
  Vec3 velocity() const { return velocity_; }
  void setVelocity(Vec3 v);
  // Angular velocity, radians per second, world axes.
  Vec3 angularVelocity() const { return angularVelocity_; }
  void setAngularVelocity(Vec3 v);
  // Centre of mass in the object's local metres (for example a marker's local position).
  // Automatic (the middle of the colliders) until set.
  Vec3 centerOfMass() const { return centerOfMass_; }
  void setCenterOfMass(Vec3 c);

  // Pushes: a force (newtons) acting over the next physics step, or an impulse (N·s) now,
  // both at the centre of mass.
  void addForce(Vec3 force);
  void addImpulse(Vec3 impulse);
  // A body at rest for a while sleeps until something touches or pushes it.
  bool isSleeping() const;
  void wakeUp();

  // Engine side: the physics step stores what it simulated.
  void storeSimulated(Vec3 velocity, Vec3 angularVelocity, Vec3 centerOfMass);

  static void describe(ClassBuilder<Rigidbody>& c);

 protected:
  Vec3 velocity_{0.0f}, angularVelocity_{0.0f}, centerOfMass_{0.0f};
  bool centerOfMassSet_ = false;

 public:
  bool centerOfMassSet() const { return centerOfMassSet_; }
};

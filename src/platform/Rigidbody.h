#pragma once
// A simulated body. Constraints are a bit set: 2, 4, 8 freeze position x, y, z; 16, 32, 64 freeze rotation x, y, z; 126 freezes all, 0 none.

#include "platform/Component.h"
#include "platform/Math.h"

template <class T> class ClassBuilder;

class Rigidbody : public Component {
 public:
  float mass = 1.0f;  // kilograms
  bool isKinematic = false;  // moved by its object, not simulated
  bool useGravity = true;
  int constraints = 0;  // freeze bits

  static constexpr int FreezeAll = 126;
  static constexpr int FreezeNone = 0;
  void setConstraints(int bits) { constraints = bits; }
  Vec3 velocity() const { return velocity_; }
  void setVelocity(Vec3 v) { velocity_ = v; }
  Vec3 angularVelocity() const { return angularVelocity_; }
  void setAngularVelocity(Vec3 v) { angularVelocity_ = v; }
  // Centre of mass in the body's local metres.
  Vec3 centerOfMass() const { return centerOfMass_; }
  void setCenterOfMass(Vec3 c) { centerOfMass_ = c; }
 protected:
  Vec3 velocity_{0.0f}, angularVelocity_{0.0f}, centerOfMass_{0.0f};
 public:

  static void describe(ClassBuilder<Rigidbody>& c);
};

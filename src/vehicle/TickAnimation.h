#pragma once
// A single hinged part with one hydraulic cylinder, stepped like a rear arm joint while its
// keys are held and sounding through the rear rig's hydraulic sound. The hinged attachment
// (Ticks) and the front bucket (FrontBucket) are this under their own scene-file names.

#include "platform/Math.h"
#include "platform/Registry.h"
#include "platform/SceneRefs.h"
#include "vehicle/RigJoint.h"

class RearArron;
class SceneObject;

class TickAnimation : public Component {
 public:
  using RotAxis = JointRules::Axis;  // the stored angle the keys drive: XAxis, YAxis, ZAxis

  // One kind of attachment's scene-file names.
  struct Names {
    const char* pistonA;  // the cylinder's two halves
    const char* pistonB;
    RigJoint::Names joint;  // the part, its keys, speed, bounds and axis
    const char* stored;     // myRotation
    const char* sound;      // the rear rig it sounds through
    const char* forwardOp;  // the operations of one step forward and back
    const char* backOp;
  };

  JointRules::CylinderPair cylinder;  // optional
  Vec3 myRotation{0.0f};              // stored local Euler angles of the part, degrees
  RigJoint joint;                     // the part: keys, degrees per second, bounds in [0, 360), axis
  RearArron* sound = nullptr;         // whose audioF pitch it sets

  void start() override;       // stores the part's angles
  void update() override;      // forward, then back, by the motion-sound rule
  void lateUpdate() override;  // the cylinder follows

  void step(float direction);  // one step by direction * speed * dt, clamped

 protected:
  explicit TickAnimation(const Names& names);
  // Registers a kind of attachment's fields and operations under its names.
  template <class T>
  static void describeAs(ClassBuilder<T>& c, const Names& names);

 private:
  const Names& names_;
  SceneRefs refs_;
};

template <class T>
void TickAnimation::describeAs(ClassBuilder<T>& c, const Names& names) {
  c.field(names.pistonA, &TickAnimation::cylinder, &JointRules::CylinderPair::first)
      .field(names.pistonB, &TickAnimation::cylinder, &JointRules::CylinderPair::second);
  RigJoint::forEachField(names.joint,
                         [&](const char* name, auto member) { c.field(name, &TickAnimation::joint, member); });
  c.field(names.stored, &TickAnimation::myRotation).field(names.sound, &TickAnimation::sound);
  c.op(names.forwardOp, [](T& t) { t.step(+1); }).op(names.backOp, [](T& t) { t.step(-1); });
}

#pragma once
// A single hinged front part with one hydraulic cylinder, stepped like a rear arm joint and
// sounding through the rear rig's hydraulic sound.

#include "platform/Codec.h"
#include "platform/Component.h"
#include "platform/Math.h"
#include "vehicle/JointRules.h"
#include "vehicle/SceneRefCheck.h"

class RearArron;
class SceneObject;
template <class T> class ClassBuilder;

class FrontBucket : public Component {
 public:
  enum class RotAxis : int { XAxis = 0, YAxis = 1, ZAxis = 2 };

  SceneObject* Pis1T = nullptr;  // cylinder pair (optional)
  SceneObject* Pis2T = nullptr;
  int KeyFOR = 0, KeyAB = 0, KeyBAK = 0;  // forward, enable, back
  float speed = 0.0f;                      // degrees per second
  float minValue = 0.0f, maxValue = 0.0f;  // degrees, in the read-back range [0, 360)
  Vec3 myRotation{0.0f};                   // stored local Euler angles of target, degrees
  SceneObject* target = nullptr;           // the hinged part
  RotAxis myRotAxis = RotAxis::XAxis;      // the stored angle the keys drive
  RearArron* soundT = nullptr;             // whose audioF pitch it sets

  void start() override;       // stores target's angles
  void update() override;      // forward, then back, by the motion-sound rule
  void lateUpdate() override;  // the cylinder follows

  void Frontbucketfor();  // one step by +speed * dt, clamped
  void Frontbucketrea();  // one step by -speed * dt, clamped

  static void describe(ClassBuilder<FrontBucket>& c);

 private:
  void step(float direction);
  SceneRefCheck refs_;
};

template <> struct EnumNames<FrontBucket::RotAxis> {
  static auto names() { return JointRules::axisNames(); }
};

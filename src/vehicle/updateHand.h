#pragma once
// The arm pose switch: overwrites the stored angles of the rear arm's joint 4 with fixed
// poses, every frame while one of its flags is set, or once with a given pose that it also
// applies to the joint at once.

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/SceneRefs.h"

class RearArron;
template <class T>
class ClassBuilder;

class updateHand : public Component {
 public:
  bool zero = false;         // every frame: angleZero
  bool right = false;        // every frame, after zero: angleRight
  RearArron* obj = nullptr;  // the rig whose joint 4 it poses
  Vec3 v{0.0f};              // degrees, the pose of setmyRotation_Arrow4

  void update() override;

  void angleZero();             // stored joint 4 pose := (170, 0, 0); the joint follows at its next step
  void angleRight();            // := (170, -76.77301, stored z)
  void setmyRotation_Arrow4();  // := v, and joint 4 turns to v at once

  static void describe(ClassBuilder<updateHand>& c);

 private:
  SceneRefs refs_;
};

#pragma once
// A spinner for wheel models not driven by physics wheels: turns its own node by a fixed angle
// every frame about the chosen own axes (x, then y, then z).

#include "platform/Component.h"

template <class T>
class ClassBuilder;

class WheelMover : public Component {
 public:
  float turnSpeed = 10.0f;               // degrees per frame (not per second)
  bool X = false, Y = false, Z = false;  // turn about the node's own x / y / z axis
  float direction = 1.0f;                // multiplies turnSpeed; -1 reverses

  void update() override;

  static void describe(ClassBuilder<WheelMover>& c);
};

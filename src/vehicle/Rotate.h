#pragma once
// A showcase turntable: turns its node about the world vertical at 100 degrees per second.

#include "platform/Component.h"
#include "platform/Math.h"

template <class T>
class ClassBuilder;

class Rotate : public Component {
 public:
  Vec3 angle{0.0f};  // the node's world Euler angles, degrees; y grows without wrapping

  static constexpr float DegreesPerSecond = 100.0f;

  void start() override;   // angle := the node's world Euler angles
  void update() override;  // angle.y += 100 * dt, applied as the world Euler angles

  static void describe(ClassBuilder<Rotate>& c);
};

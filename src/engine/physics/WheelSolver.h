#pragma once
// Runs the raycast wheels of one body for one step, before Bullet integrates it: senses the
// ground, pushes with the springs, then solves tyre friction against the velocity the body
// will have after gravity, so that a braked vehicle holds on a slope without creeping.

namespace physics {

class PhysicsWorld;
class PhysicsBody;
class RaycastWheel;

class WheelSolver {
 public:
  static void step(PhysicsWorld& world, PhysicsBody& body, float dt);

 private:
  static void sense(PhysicsWorld& world, PhysicsBody& body, RaycastWheel& wheel);
  static void spinFree(RaycastWheel& wheel, float dt);
};

}  // namespace physics

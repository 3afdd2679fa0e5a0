#pragma once
// Broadphase groups of the physics backend and who meets whom. Private to the backend.
//
// Static colliders only meet things that move; kinematic bodies push dynamic ones and touch
// triggers; a trigger that rides a body reports static colliders too (a tool touching the
// ground), a static trigger only reports things that move.

namespace physics::groups {

constexpr int Static = 1;
constexpr int Dynamic = 2;
constexpr int Kinematic = 4;
constexpr int StaticTrigger = 8;
constexpr int MovingTrigger = 16;
constexpr int All = Static | Dynamic | Kinematic | StaticTrigger | MovingTrigger;

constexpr int maskOf(int group) {
  switch (group) {
    case Static:
      return Dynamic | MovingTrigger;
    case Dynamic:
      return All;
    case Kinematic:
      return Dynamic | StaticTrigger | MovingTrigger;
    case StaticTrigger:
      return Dynamic | Kinematic | MovingTrigger;
    case MovingTrigger:
      return All;
    default:
      return 0;
  }
}

// User index of a Bullet collision object: what its user pointer is.
constexpr int BodyObject = 1;
constexpr int ColliderObject = 2;

}  // namespace physics::groups

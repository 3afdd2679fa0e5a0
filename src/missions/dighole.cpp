/*
 * Supplies the step table and scene fields of the plain dig; the base class template receives them
 * through plan() and describeDigger.
 */
#include "missions/dighole.h"

#include "vehicle/RearArron.h"

namespace {
using J = DigStep::Joint;
using T = DigStep::Turn;
}  // namespace

const DigPlan& dighole::plan() {
  // Built on the first call and shared by all instances. Each stored angle repeats the turn of the
  // step before it: the arm turns to -14.494, and the next step stores -14.494 as Arrow2 while the
  // elbow starts. Change such a pair together, or the rig's stored angle will differ from the
  // joint's.
  static const DigPlan plan{
      .hitsBeforeMotion = 2,
      .lockOnEntry = false,
      .steps =
          {
              {.turn = T{J::arrow_1, {0, 0, 0}, 1}},
              {.store = &RearArron::myRotation_Arrow1, .stored = {0, 0, 0}, .turn = T{J::arm, {-14.494f, 0, 0}, 1}},
              {.store = &RearArron::myRotation_Arrow2,
               .stored = {-14.494f, 0, 0},
               .turn = T{J::elbow, {25.296f, 0, 0}, 2}},
              {.store = &RearArron::myRotation_Arrow3,
               .stored = {25.296f, 0, 0},
               .dirtAfter = 1,
               .turn = T{J::Hand, DigPoses::kHandClosed, 2}},
              // The vehicle is released when the arm is back, 1.5 s before the elbow.
              {.turn = T{J::arm, {0, 0, 0}, 0.5f}, .alongside = T{J::elbow, {0, 0, 0}, 2}},
          },
      .finish = {DigFinish::ReleaseVehicle, DigFinish::UnlockPlace, DigFinish::InvokeAfter},
  };
  return plan;
}

void dighole::describe(ClassBuilder<dighole>& c) {
  describeDigger(c);
  c.field("arrow_1", &dighole::arrow_1).field("RA", &dighole::RA);
}

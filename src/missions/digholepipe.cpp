/*
 * Supplies the step table of the trench dig, in which the elbow moves before the arm.
 */
#include "missions/digholepipe.h"

#include "vehicle/RearArron.h"

namespace {
using J = DigStep::Joint;
using T = DigStep::Turn;
}  // namespace

const DigPlan& digholepipe::plan() {
  // Because of that order Arrow3 is stored before Arrow2: the elbow turns to 20 and the next step
  // stores 20, then the same happens with the arm's -28.15. The arm and the elbow return in
  // separate steps, one second each.
  static const DigPlan plan{
      .hitsBeforeMotion = 0,
      .lockOnEntry = true,
      .steps =
          {
              {.turn = T{J::arrow_1, {0, 0, 0}, 1}},
              {.store = &RearArron::myRotation_Arrow1, .stored = {0, 0, 0}, .turn = T{J::elbow, {20, 0, 0}, 1}},
              {.store = &RearArron::myRotation_Arrow3, .stored = {20, 0, 0}, .turn = T{J::arm, {-28.15f, 0, 0}, 1}},
              {.store = &RearArron::myRotation_Arrow2,
               .stored = {-28.15f, 0, 0},
               .turn = T{J::Hand, DigPoses::kHandClosedDeep, 1}},
              {.dirtAfter = 0, .turn = T{J::arm, {0, 0, 0}, 1}},
              {.turn = T{J::elbow, {0, 0, 0}, 1}},
          },
      .finish = DigPoses::kTrenchFinish,
  };
  return plan;
}

void digholepipe::describe(ClassBuilder<digholepipe>& c) {
  describeDigger(c);
  c.field("arrow_1", &digholepipe::arrow_1).field("RA", &digholepipe::RA);
}

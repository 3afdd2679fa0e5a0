/*
 * Holds the motion table that the shared digger code runs for this class; describe hands
 * registration to that same shared code.
 */
#include "missions/PickStones.h"

namespace {
using J = DigStep::Joint;
using T = DigStep::Turn;
}  // namespace

const DigPlan& PickStones::plan() {
  // Built on the first call and then shared by all instances. The hand closes between the arm's
  // turn to -28.15 and its return to 0.
  static const DigPlan plan{
      .hitsBeforeMotion = 0,
      .lockOnEntry = true,
      .steps =
          {
              {.turn = T{J::elbow, {20, 0, 0}, 1}},
              {.turn = T{J::arm, {-28.15f, 0, 0}, 1}},
              {.turn = T{J::Hand, DigPoses::kHandClosedDeep, 1}},
              {.dirtAfter = 0, .turn = T{J::arm, {0, 0, 0}, 1}},
              {.turn = T{J::elbow, {0, 0, 0}, 1}},
          },
      .finish = DigPoses::kTrenchFinish,
  };
  return plan;
}

void PickStones::describe(ClassBuilder<PickStones>& c) { describeDigger(c); }

#pragma once
// Picks a stone: the trench dig without the arrow_1 step and without a rig to write.

#include "missions/DigObjective.h"

class placestones;

class PickStones : public DigObjective<PickStones, placestones> {
 public:
  static const DigPlan& plan();  // the table this digger runs
  static void describe(ClassBuilder<PickStones>& c);
};

extern template class DigObjective<PickStones, placestones>;

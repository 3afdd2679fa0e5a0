#pragma once
// The trench dig of the pipe levels: every accepted entry starts the motion.

#include "missions/DigObjective.h"

class placedirtpipe;

class digholepipe : public DigObjective<digholepipe, placedirtpipe> {
 public:
  SceneObject* arrow_1 = nullptr;  // the joint the rig drives as Arrow1
  RearArron* RA = nullptr;         // the rig whose stored angles the dig writes
  static const DigPlan& plan();    // the table this digger runs
  static void describe(ClassBuilder<digholepipe>& c);
};

extern template class DigObjective<digholepipe, placedirtpipe>;

#pragma once
// The plain dig, paired with Placedirt: two hits start the motion; it writes rig angles 1 to 3 and releases the
// vehicle 0.5 s into the return, while the elbow is still coming back.

#include "missions/DigObjective.h"

class Placedirt;

class dighole : public DigObjective<dighole, Placedirt> {
 public:
  SceneObject* arrow_1 = nullptr;  // the joint the rig drives as Arrow1
  RearArron* RA = nullptr;         // the rig whose stored angles the dig writes
  static const DigPlan& plan();    // the table this digger runs
  static void describe(ClassBuilder<dighole>& c);
};

extern template class DigObjective<dighole, Placedirt>;

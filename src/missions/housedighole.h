#pragma once
// The house dig: the trench dig of digholepipe, paired with placehousedirt.

#include "missions/DigObjective.h"

class placehousedirt;

class housedighole : public DigObjective<housedighole, placehousedirt> {
 public:
  SceneObject* arrow_1 = nullptr;  // the joint the rig drives as Arrow1
  RearArron* RA = nullptr;         // the rig whose stored angles the dig writes
  static const DigPlan& plan();    // the table this digger runs
  static void describe(ClassBuilder<housedighole>& c);
};

extern template class DigObjective<housedighole, placehousedirt>;

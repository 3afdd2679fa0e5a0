#pragma once
// Unloads what dighole dug; the third unload completes the level at once.

#include "missions/UnloadObjective.h"

class dighole;

class Placedirt : public UnloadObjective<Placedirt, dighole> {
 public:
  static const UnloadPlan& plan();  // the table this unloader runs
  static void describe(ClassBuilder<Placedirt>& c);
};

extern template class UnloadObjective<Placedirt, dighole>;

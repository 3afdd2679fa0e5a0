#pragma once
// Drilling that only counts its breaks.

#include "missions/DrillObjective.h"

class BreakMountain : public DrillObjective<BreakMountain> {
 public:
  static void describe(ClassBuilder<BreakMountain>& c);
};

extern template class DrillObjective<BreakMountain>;

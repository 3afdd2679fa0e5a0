#pragma once
// Unloads the stones PickStones picked; completes the level 6 s after the third unload,
// zeroing its own count.

#include "missions/UnloadObjective.h"

class PickStones;

class placestones : public UnloadObjective<placestones, PickStones> {
 public:
  EventList processcomplete;               // invoked by the third unload
  SceneObject* finalDigObjects = nullptr;  // declared for the scene; not read
  static const UnloadPlan& plan();         // the table this unloader runs
  static void describe(ClassBuilder<placestones>& c);
};

extern template class UnloadObjective<placestones, PickStones>;

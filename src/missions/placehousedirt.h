#pragma once
// Unloads what housedighole dug; completes the level 6 s after the third unload.

#include "missions/UnloadObjective.h"

class housedighole;

class placehousedirt : public UnloadObjective<placehousedirt, housedighole> {
 public:
  EventList processcomplete;               // invoked by the third unload
  SceneObject* finalDigObjects = nullptr;  // declared for the scene; not read
  static const UnloadPlan& plan();         // the table this unloader runs
  static void describe(ClassBuilder<placehousedirt>& c);
};

extern template class UnloadObjective<placehousedirt, housedighole>;

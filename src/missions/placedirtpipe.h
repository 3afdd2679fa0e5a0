#pragma once
// Unloads what digholepipe dug. It counts at the end of the unload; the third one runs the
// closing animations (pipe pieces moved onto their poses) and completes the level 4 s later.

#include <vector>

#include "missions/UnloadObjective.h"

class digholepipe;

class placedirtpipe : public UnloadObjective<placedirtpipe, digholepipe> {
 public:
  EventList processcomplete;               // invoked by the third unload
  SceneObject* finalDigObjects = nullptr;  // declared for the scene; not read
  std::vector<SceneObject*> placings;      // poses the pipe pieces of `picks` move onto
  std::vector<SceneObject*> picks;         // pieces moved by the pick-to-place animation
  std::vector<SceneObject*> extrapicks;    // poses the pieces of `extraplace` move onto
  std::vector<SceneObject*> extraplace;    // pieces moved by Extraplace

  // Each extraplace[i] moves onto extrapicks[i]'s local pose over 3 s, starting i * 0.5 s on.
  void Extraplace();
  // Each picks[i] moves onto placings[i]'s local pose over 2 s, starting i * 1 s on.
  void pickToPlace();

  static const UnloadPlan& plan();  // the table this unloader runs
  static void describe(ClassBuilder<placedirtpipe>& c);

 private:
  // movers[i] takes poses[i]'s local position and Euler angles over `seconds`, linear, for i
  // below n, the i-th starting i * stagger seconds on; the targets are read now. An entry
  // missing from either list is skipped with one log line.
  void moveOntoPoses(size_t n, const std::vector<SceneObject*>& movers, const char* moversField,
                     const std::vector<SceneObject*>& poses, const char* posesField, float seconds, float stagger);
};

extern template class UnloadObjective<placedirtpipe, digholepipe>;

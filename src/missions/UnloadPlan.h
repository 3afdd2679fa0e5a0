#pragma once
// The table an unloader runs: when the unload is counted, when the loader effect shows, and
// what the third unload does. The unloaders differ only by their UnloadPlan.

#include <vector>

// What the unload that brings the count to 3 or more does at its end, in the plan's order.
enum class UnloadFinish {
  CompleteNow,      // gm.LevelComplete() at once
  ProcessComplete,  // invoke processcomplete
  Extraplace,       // the extra closing animation
  PickToPlace,      // picks move onto the poses of placings
  ResetOwnCount,    // this class's count = 0
  ResetDigger,      // DH.setcount(0)
  HideMarkers,      // drawing of all HUD markers off
  CompleteLater,    // latelevelcomplete after completeAfter seconds
};

struct UnloadPlan {
  bool countOnEntry;          // false: counted at the end of the unload, after `after`
  float loaderparticleAfter;  // seconds into the pile's growth before the loader effect shows
  std::vector<UnloadFinish> third;
  float completeAfter = 0.0f;  // seconds, for CompleteLater
};

/*
 * Gives the shared unloader its table for the stones, where the third unload resets both this
 * unloader's count and the digger ahead of the delayed completion.
 */
#include "missions/placestones.h"

const UnloadPlan& placestones::plan() {
  using F = UnloadFinish;
  static const UnloadPlan plan{
      .countOnEntry = true,
      .loaderparticleAfter = 0,
      .third = {F::ProcessComplete, F::ResetOwnCount, F::ResetDigger, F::HideMarkers, F::CompleteLater},
      .completeAfter = 6,
  };
  return plan;
}

void placestones::describe(ClassBuilder<placestones>& c) {
  describeUnloader(c);
  c.field("processcomplete", &placestones::processcomplete)
      .field("finalDigObjects", &placestones::finalDigObjects)
      .op("latelevelcomplete", &placestones::latelevelcomplete);
}

/*
 * Gives the shared unloader its table for the house dirt, which counts on entry and resets the
 * digger at the third unload, ahead of the delayed completion.
 */
#include "missions/placehousedirt.h"

const UnloadPlan& placehousedirt::plan() {
  using F = UnloadFinish;
  static const UnloadPlan plan{
      .countOnEntry = true,
      .loaderparticleAfter = 0,
      .third = {F::ProcessComplete, F::ResetDigger, F::HideMarkers, F::CompleteLater},
      .completeAfter = 6,
  };
  return plan;
}

void placehousedirt::describe(ClassBuilder<placehousedirt>& c) {
  describeUnloader(c);
  c.field("processcomplete", &placehousedirt::processcomplete)
      .field("finalDigObjects", &placehousedirt::finalDigObjects)
      .op("latelevelcomplete", &placehousedirt::latelevelcomplete);
}

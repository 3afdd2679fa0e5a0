/*
 * Gives the shared unloader this class's plan, with the loader effect delayed by one second.
 */
#include "missions/Placedirt.h"

const UnloadPlan& Placedirt::plan() {
  static const UnloadPlan plan{.countOnEntry = true, .loaderparticleAfter = 1, .third = {UnloadFinish::CompleteNow}};
  return plan;
}

void Placedirt::describe(ClassBuilder<Placedirt>& c) { describeUnloader(c); }

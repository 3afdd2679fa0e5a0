// What the mission objectives cost: a whole dig-and-unload mission played headless, and one
// frame of a level full of drilling tools.

#include <benchmark/benchmark.h>

#include "flow/FlowComponents.h"
#include "missions/MissionComponents.h"
#include "platform/Rigidbody.h"
#include "platform/Time.h"
#include "support/TestGame.h"
#include "vehicle/VehicleComponents.h"

namespace {
const char* kBucket = "/Vehicle/Boom/Arm/Elbow/Hand/Bucket";

bool frozen(TestGame& game) { return game.component<Rigidbody>("/Vehicle").constraints != 0; }

void runWhileFrozen(TestGame& game) {
  for (int i = 0; i < 2000 && frozen(game); ++i) game.frames(1);
}

// Three loads of dighole and Placedirt, about 40 s of game time at 50 frames per second.
void BM_DigUnloadMission(benchmark::State& state) {
  TestGame game({registerFlowComponents, registerVehicleComponents, registerMissionComponents});
  long frames = 0;
  for (auto _ : state) {
    game.loadFile("missions/dig_unload.json");
    const long start = Time::frameCount();
    for (int load = 0; load < 3; ++load) {
      game.triggerEnter("/Dig", kBucket);
      game.triggerEnter("/Dig", kBucket);
      runWhileFrozen(game);
      game.triggerEnter("/Unload", kBucket);
      runWhileFrozen(game);
    }
    frames += Time::frameCount() - start;
  }
  state.counters["frames"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_DigUnloadMission)->Unit(benchmark::kMillisecond);

// One frame of the drill scene with both tools held against a rock (contact, update,
// sequences, shakes, and a break every 5 s of game time).
void BM_DrillingFrame(benchmark::State& state) {
  TestGame game({registerFlowComponents, registerVehicleComponents, registerMissionComponents});
  game.loadFile("missions/drill.json");
  game.frames(1);
  for (auto _ : state) {
    game.triggerStay("/Tool", "/Rock0");
    game.triggerStay("/StoneTool", "/Stone0");
    game.frames(1);
  }
}
BENCHMARK(BM_DrillingFrame)->Unit(benchmark::kMicrosecond);
}  // namespace

BENCHMARK_MAIN();

// What the vehicle rig costs per frame: the rear arm with every part driven and its cylinders
// following, the front rigs, loading a rig's scene, and the 8 t backhoe driving and turning on
// the physics wheels.

#include <benchmark/benchmark.h>

#include "engine/physics/PhysicsModule.h"
#include "support/TestGame.h"
#include "vehicle/VehicleComponents.h"

namespace {

// Every key of the rear rig fixture held: eight parts step, the sound is pitched, the pairs align.
void BM_RearRigAllPartsFrame(benchmark::State& state) {
  TestGame game({registerVehicleComponents});
  game.loadFile("vehicle/rear_rig.json");
  game.frames(1);
  for (int k : {'q', 'a', 'w', 's', 'e', 'd', 'r', 'f', 't', 'g', 'y', 'h', 'u', 'j', 'i', 'k'}) game.key(k, true);
  for (auto _ : state) game.frames(1);
}
BENCHMARK(BM_RearRigAllPartsFrame)->Unit(benchmark::kMicrosecond);

// Loading the rear rig fixture: every part's fields decode through the registry's bindings.
void BM_RearRigSceneLoad(benchmark::State& state) {
  TestGame game({registerVehicleComponents});
  for (auto _ : state) game.loadFile("vehicle/rear_rig.json");
}
BENCHMARK(BM_RearRigSceneLoad)->Unit(benchmark::kMicrosecond);

// The front loader fixture with the bucket and both lift parts driven, against their limits.
void BM_FrontRigsFrame(benchmark::State& state) {
  TestGame game({registerVehicleComponents});
  game.loadFile("vehicle/front_loader.json");
  game.frames(1);
  for (int k : {'i', 'k', '1', '2', '4', '5'}) game.key(k, true);
  for (auto _ : state) game.frames(1);
}
BENCHMARK(BM_FrontRigsFrame)->Unit(benchmark::kMicrosecond);

// One 0.02 s frame (one physics step) of the backhoe at full throttle on full lock.
void BM_BackhoeDriveFrame(benchmark::State& state) {
  TestGame game({registerVehicleComponents});
  physics::PhysicsModule physics;
  game.loadFile("vehicle/backhoe_drive.json");
  game.seconds(2.0);
  game.axis("Vertical", 1.0f);
  game.axis("Horizontal", 1.0f);
  for (auto _ : state) game.frames(1);
}
BENCHMARK(BM_BackhoeDriveFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

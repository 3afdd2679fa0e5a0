// What the orbit camera costs in the real game scene: one placement after the frame's updates,
// with the look speed read from the save, the wall casts and the foliage test (every tree crown
// of the map), against the same camera with the foliage test off.

#include <benchmark/benchmark.h>

#include "app/GameComponents.h"
#include "app/GameModules.h"
#include "engine/runtime/SceneDirector.h"
#include "platform/SceneObject.h"
#include "support/TestGame.h"
#include "vehicle/CameraOrbitEx.h"

namespace {

EngineConfig gameAssets() {
  EngineConfig config;
  config.assetsDir = BACKHOE_BUILD_ASSETS;
  return config;
}

void orbitLateUpdate(benchmark::State& state, bool foliage) {
  TestGame game{{registerGameComponents}, gameAssets()};
  GameModules modules{game.engine()};
  if (!game.engine().scenes().loadNow("Game").empty()) {
    state.SkipWithError("the game scene did not load");
    return;
  }
  game.frames(5);
  CameraOrbitEx* orbit = SceneObject::findObjectOfType<CameraOrbitEx>();
  if (!orbit) {
    state.SkipWithError("no orbit camera");
    return;
  }
  if (!foliage) orbit->occluderMaterials.clear();
  for (auto _ : state) orbit->lateUpdate();
}

void BM_OrbitCameraPlacement(benchmark::State& state) { orbitLateUpdate(state, true); }
BENCHMARK(BM_OrbitCameraPlacement)->Unit(benchmark::kMicrosecond);

void BM_OrbitCameraPlacementWithoutFoliage(benchmark::State& state) { orbitLateUpdate(state, false); }
BENCHMARK(BM_OrbitCameraPlacementWithoutFoliage)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

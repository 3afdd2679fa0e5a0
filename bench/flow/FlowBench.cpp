// What the game flow costs: starting the game scene (placement, level activation, board
// layout, first frame), a frame of a running level, and the whole road from the loading
// screen into the game scene.

#include <benchmark/benchmark.h>

#include <chrono>
#include <thread>

#include "engine/runtime/SceneDirector.h"
#include "flow/FlowComponents.h"
#include "flow/GameManager.h"
#include "frontend/FrontendComponents.h"
#include "frontend/LoadingScene.h"
#include "platform/SceneManager.h"
#include "support/TestGame.h"
#include "vehicle/VehicleComponents.h"

namespace {

EngineConfig assets(const char* folder) {
  EngineConfig config;
  config.assetsDir = TestGame::fixturePath(folder);
  return config;
}

// Loading the game fixture (12 levels, board with 24 entries, vehicle) and its first frame.
void BM_GameSceneStart(benchmark::State& state) {
  TestGame game({registerFlowComponents, registerFrontendComponents, registerVehicleComponents}, assets("flow/assets"));
  for (auto _ : state) {
    game.loadFile("flow/game.json");
    game.frames(1);
  }
}
BENCHMARK(BM_GameSceneStart)->Unit(benchmark::kMicrosecond);

// One frame of a level after its fade-in.
void BM_LevelFrame(benchmark::State& state) {
  TestGame game({registerFlowComponents, registerFrontendComponents, registerVehicleComponents}, assets("flow/assets"));
  game.loadFile("flow/game.json");
  game.seconds(2.1);
  for (auto _ : state) game.frames(1);
}
BENCHMARK(BM_LevelFrame)->Unit(benchmark::kMicrosecond);

// The loading screen: 9.1 s of frames beside the background load, then continue into the game.
void BM_LoadingScreenToGame(benchmark::State& state) {
  TestGame game({registerFlowComponents, registerFrontendComponents}, assets("frontend/assets"));
  for (auto _ : state) {
    game.engine().scenes().loadNow("LoadingScene");
    game.frames(1);
    auto* loader = SceneObject::findByPath("/Loader")->getComponent<LoadingScene>();
    while (loader->async->progress() < 0.9f) std::this_thread::sleep_for(std::chrono::microseconds(50));
    game.seconds(9.1);
    loader->activation();
    game.frames(1);
    if (SceneManager::activeSceneName() != "Game") state.SkipWithError("the game scene did not activate");
  }
}
BENCHMARK(BM_LoadingScreenToGame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

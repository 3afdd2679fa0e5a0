// What the real game costs headless: the game scene (data/scenes/Game.json with every component
// and the physics, UI and sound modules) loaded at a level, and one frame of it while the
// machine drives forward and turns; against a frame of an empty engine.

#include <benchmark/benchmark.h>

#include "app/GameComponents.h"
#include "app/GameModules.h"
#include "engine/runtime/SceneDirector.h"
#include "platform/PrefsStore.h"
#include "support/TestGame.h"

namespace {

EngineConfig gameAssets() {
  EngineConfig config;
  config.assetsDir = BACKHOE_BUILD_ASSETS;
  return config;
}

// The game at LEVEL, as a player continuing there has it.
struct Game {
  explicit Game(int level) {
    PrefsStore::setInt("level", level);
    PrefsStore::setInt("levelUnlock", level);
  }
  TestGame game{{registerGameComponents}, gameAssets()};
  GameModules modules{game.engine()};

  bool load() { return game.engine().scenes().loadNow("Game").empty(); }
};

void BM_EmptyEngineFrame(benchmark::State& state) {
  TestGame game;
  for (auto _ : state) game.frames(1);
}
BENCHMARK(BM_EmptyEngineFrame)->Unit(benchmark::kMicrosecond);

// Loading the game scene (both files parsed, every object built and started) and its first frame.
void BM_GameSceneLoad(benchmark::State& state) {
  Game g(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    if (!g.load()) state.SkipWithError("the game scene did not load");
    g.game.frames(1);
  }
}
BENCHMARK(BM_GameSceneLoad)->Arg(1)->Unit(benchmark::kMillisecond);

// A frame of 0.02 s of the game scene with the machine driving: forward, steering left.
void BM_GameSceneFrameDriving(benchmark::State& state) {
  Game g(static_cast<int>(state.range(0)));
  if (!g.load()) state.SkipWithError("the game scene did not load");
  g.game.seconds(3.0);  // past the level's fade-in
  g.game.key('w', true);
  g.game.key('a', true);
  for (auto _ : state) g.game.frames(1);
}
BENCHMARK(BM_GameSceneFrameDriving)->Arg(1)->Arg(6)->Arg(10)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

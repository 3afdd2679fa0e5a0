// What the controls add to a frame of the real game: the rumble's scan for the breaker's and
// the wall's sounds (level 10: the wall's chunks and every level object are in the scene), and
// the twin-stick arm drive with the sticks held.

#include <benchmark/benchmark.h>

#include "app/GameComponents.h"
#include "app/GameModules.h"
#include "engine/input/InputState.h"
#include "engine/runtime/SceneDirector.h"
#include "platform/PrefsStore.h"
#include "platform/SceneObject.h"
#include "support/TestGame.h"
#include "vehicle/PadRumble.h"

namespace {

EngineConfig gameAssets() {
  EngineConfig config;
  config.assetsDir = BACKHOE_BUILD_ASSETS;
  return config;
}

struct Game {
  explicit Game(int level, int layout = 0) {
    PrefsStore::setInt("level", level);
    PrefsStore::setInt("levelUnlock", level);
    PrefsStore::setInt("ArmLayout", layout);
  }
  TestGame game{{registerGameComponents}, gameAssets()};
  GameModules modules{game.engine()};

  bool load() { return game.engine().scenes().loadNow("Game").empty(); }
};

void BM_PadRumbleScan(benchmark::State& state) {
  Game g(static_cast<int>(state.range(0)));
  if (!g.load()) state.SkipWithError("the game scene did not load");
  g.game.seconds(1.0);
  auto rumbles = SceneObject::findObjectsOfType<PadRumble>();
  if (rumbles.size() != 1) state.SkipWithError("no rumble in the HUD");
  for (auto _ : state) rumbles[0]->lateUpdate();
}
BENCHMARK(BM_PadRumbleScan)->Arg(1)->Arg(10)->Unit(benchmark::kMicrosecond);

// A frame of the game with the ISO layout digging, both sticks fully over, against the same
// frame under the Keys layout (range 0).
void BM_GameFrameWithSticks(benchmark::State& state) {
  Game g(1, static_cast<int>(state.range(0)));
  if (!g.load()) state.SkipWithError("the game scene did not load");
  g.game.seconds(1.0);
  InputState& input = g.game.engine().input();
  input.setPadButton("y", true);
  g.game.frames(1);
  input.setPadAxis("pad.leftx", 1.0f);
  input.setPadAxis("pad.righty", 0.5f);
  for (auto _ : state) g.game.frames(1);
}
BENCHMARK(BM_GameFrameWithSticks)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

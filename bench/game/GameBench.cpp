// What the real game costs headless: the game scene (data/scenes/Game.json with every component
// and the physics, UI and sound modules) loaded at a level, and one frame of it while the
// machine drives forward and turns; against a frame of an empty engine. Then two figures
// against an anchor of the same run (the counter ratio_median): the layout of the level 1 HUD
// against a headless frame of the game, and a frame of level 10 after its wall has been broken
// through by a player's controls against a step of the same Bullet world alone.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <nlohmann/json.hpp>

#include "app/GameComponents.h"
#include "app/GameModules.h"
#include "app/Playthrough.h"
#include "engine/driver/Driver.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/runtime/SceneDirector.h"
#include "engine/runtime/World.h"
#include "engine/ui/UiSystem.h"
#include "platform/PrefsStore.h"
#include "support/TestGame.h"

namespace {

// Times each iteration of `body`; reports the median in microseconds and, against `anchor`
// (a median of the same run, 0 for none), the ratio; returns the median.
double timeEach(benchmark::State& state, const std::function<void()>& body, double anchor) {
  std::vector<double> us;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    body();
    us.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
  }
  if (us.empty()) return 0;
  std::sort(us.begin(), us.end());
  const double median = us[us.size() / 2];
  state.counters["median_us"] = median;
  if (anchor > 0) state.counters["ratio_median"] = median / anchor;
  return median;
}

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

// --- The HUD's layout against a headless frame of the game ----------------------------------

double gameFrameMedian = 0;

void BM_HeadlessGameFrameLevel1(benchmark::State& state) {
  Game g(1);
  if (!g.load()) return state.SkipWithError("the game scene did not load");
  g.game.seconds(3.0);
  gameFrameMedian = timeEach(
      state, [&] { g.game.frames(1); }, 0);
}
BENCHMARK(BM_HeadlessGameFrameLevel1)->Unit(benchmark::kMicrosecond);

// The level 1 HUD laid out from scratch (as after a scene change or a new screen size), and
// as in a frame where nothing on it moved.
void BM_GameHudLayout(benchmark::State& state) {
  const bool fresh = state.range(0) != 0;
  Game g(1);
  if (!g.load()) return state.SkipWithError("the game scene did not load");
  g.game.seconds(3.0);
  UiLayout layout;
  const World& world = World::current();
  layout.build(world, 1280, 720);
  const long before = layout.canvasLayouts();
  timeEach(
      state,
      [&] {
        if (fresh) layout.markAllDirty();
        layout.build(world, 1280, 720);
      },
      gameFrameMedian);
  state.counters["nodes"] = double(layout.nodes().size());
  state.counters["canvases_laid_out"] = double(layout.canvasLayouts() - before) / double(state.iterations());
}
BENCHMARK(BM_GameHudLayout)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

// --- Level 10 after the wall broke, against its bare Bullet world ---------------------------

// Level 10 played by its playthrough script until complete: the wall lies in pieces.
struct WallBroken {
  WallBroken() {
    const std::string path = std::string(BACKHOE_SOURCE_DIR) + "/tests/playthrough/level10.json";
    nlohmann::json script;
    if (!Playthrough::readScript(path, script, error)) return;
    const nlohmann::json start = script.value("start", nlohmann::json::object());
    PrefsStore::setInt("level", 10);
    PrefsStore::setInt("levelUnlock", 10);
    for (int n = 1; n < 10; ++n) PrefsStore::setInt("Level" + std::to_string(n), 1);
    PrefsStore::setInt("Level", 0);
    PrefsStore::setInt("id", 1);
    PrefsStore::setInt("key", 1);
    PrefsStore::setFloat("px", start.value("x", 0.0f));
    PrefsStore::setFloat("py", -7.42f);
    PrefsStore::setFloat("pz", start.value("z", 0.0f));
    PrefsStore::setFloat("ry", start.value("yaw", 0.0f));
    modules.connect(driver);
    if (!game.engine().scenes().loadNow("Game").empty()) {
      error = "the game scene did not load";
      return;
    }
    Playthrough play(driver);
    if (!play.run(script, error)) return;
    for (EngineModule* m : World::current().modules())
      if (auto* p = dynamic_cast<physics::PhysicsModule*>(m)) physics = p;
    if (!physics) error = "no physics module";
  }
  bool ok() const { return physics && error.empty(); }

  TestGame game{{registerGameComponents}, gameAssets()};
  GameModules modules{game.engine()};
  Driver driver{game.engine()};
  physics::PhysicsModule* physics = nullptr;
  std::string error;
};

// A 0.02 s frame of the game there (the components, the modules and one physics step), each
// followed by a step of the same Bullet world alone, the anchor: both see the same bodies.
void BM_Level10WallBrokenFrame(benchmark::State& state) {
  WallBroken w;
  if (!w.ok()) return state.SkipWithError(("level 10 was not completed: " + w.error).c_str());
  using Clock = std::chrono::steady_clock;
  std::vector<double> frame, bare;
  for (auto _ : state) {
    const auto start = Clock::now();
    w.game.frames(1);
    const auto stepped = Clock::now();
    w.physics->world().step();
    frame.push_back(std::chrono::duration<double, std::micro>(stepped - start).count());
    bare.push_back(std::chrono::duration<double, std::micro>(Clock::now() - stepped).count());
    state.SetIterationTime(frame.back() * 1e-6);
  }
  std::sort(frame.begin(), frame.end());
  std::sort(bare.begin(), bare.end());
  const double median = frame[frame.size() / 2], anchor = bare[bare.size() / 2];
  state.counters["median_us"] = median;
  state.counters["bare_step_us"] = anchor;
  if (anchor > 0) state.counters["ratio_median"] = median / anchor;
  state.counters["bodies"] = double(w.physics->world().bodyCount());
}
// 3 s of game time: the chunks are removed some seconds after they fell.
BENCHMARK(BM_Level10WallBrokenFrame)->Iterations(150)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

// Rendered frames of the real game at 1280x720 under the render module, as the window draws
// them: level 1 at medium and at high quality (still and driving), the main menu, the game
// HUD's UI alone, and level 10 after its wall has been broken through by a player's controls.
// Each reports its median against an empty frame (clear and swap) of the same run as
// ratio_median.

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>

#include "app/GameComponents.h"
#include "app/GameModules.h"
#include "app/Playthrough.h"
#include "engine/desktop/GlWindow.h"
#include "engine/driver/Driver.h"
#include "engine/render/HudDrawer.h"
#include "engine/render/RenderModule.h"
#include "engine/render/UiDrawer.h"
#include "engine/runtime/SceneDirector.h"
#include "engine/ui/UiSystem.h"
#include "platform/App.h"
#include "platform/PrefsStore.h"
#include "support/TestGame.h"

namespace {

constexpr int kWidth = 1280, kHeight = 720;

// 300 frames a case; BACKHOE_BENCH_FRAMES=N runs fewer, for a profiler counting instructions.
int frames() {
  const char* n = std::getenv("BACKHOE_BENCH_FRAMES");
  return n && std::atoi(n) > 0 ? std::atoi(n) : 300;
}
const int kFrames = frames();

struct Window {
  GlWindow window;
  bool ok = false;
  std::string error;
};

Window& window() {
  static Window* w = [] {
    auto* out = new Window;
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    WindowOptions options;
    options.vsync = false;
    out->ok = out->window.open(options, out->error);
    return out;
  }();
  return *w;
}

double emptyMedian = 0;

// Times `frame` plus the swap, waiting for the GL to finish each one.
void runFrames(benchmark::State& state, const std::function<void()>& frame) {
  if (!window().ok) {
    state.SkipWithError(("no OpenGL context: " + window().error).c_str());
    return;
  }
  std::vector<double> ms;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    frame();
    window().window.swap();
    glFinish();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.SetIterationTime(seconds);
    ms.push_back(seconds * 1000.0);
  }
  std::sort(ms.begin(), ms.end());
  const double median = ms[ms.size() / 2];
  state.counters["median_ms"] = median;
  state.counters["p99_ms"] = ms[std::min(ms.size() - 1, size_t(double(ms.size()) * 0.99))];
  if (emptyMedian > 0) state.counters["ratio_median"] = median / emptyMedian;
}

// The game with its modules and the render module on the shared window, at a save where
// `level` comes up next with the machine parked at (x, z, yaw).
struct Session {
  Session(int level, float x, float z, float yaw, int quality = 3) {
    PrefsStore::setInt("Set", 0);
    PrefsStore::setInt("Sound", 1);
    PrefsStore::setInt("Quality", quality);
    PrefsStore::setInt("Control", 1);
    PrefsStore::setInt("level", level);
    PrefsStore::setInt("levelUnlock", level);
    for (int n = 1; n < level; ++n) PrefsStore::setInt("Level" + std::to_string(n), 1);
    PrefsStore::setInt("Level", 0);
    PrefsStore::setInt("id", 1);
    PrefsStore::setInt("key", 1);
    PrefsStore::setFloat("px", x);
    PrefsStore::setFloat("py", -7.42f);
    PrefsStore::setFloat("pz", z);
    PrefsStore::setFloat("ry", yaw);
    modules.connect(driver);
  }
  ~Session() {
    if (render) game.engine().removeModule(render.get());
  }
  bool load(const std::string& scene, double seconds) {
    if (!game.engine().scenes().loadNow(scene).empty()) return false;
    game.seconds(seconds);  // past the fade-in
    return true;
  }
  // The renderer joins once the game is where it is to be drawn: playing needs no pictures.
  bool attach() {
    render = std::make_unique<RenderModule>(window().window, BACKHOE_BUILD_ASSETS);
    std::string error;
    if (!render->init(error)) return false;
    game.engine().addModule(render.get());
    game.frames(2);
    return true;
  }

  TestGame game{{registerGameComponents}};
  GameModules modules{game.engine()};
  Driver driver{game.engine()};
  std::unique_ptr<RenderModule> render;
};

void BM_EmptyFrame(benchmark::State& state) {
  runFrames(state, [] {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, kWidth, kHeight);
    glClearColor(0.5f, 0.7f, 0.9f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  });
  if (state.iterations() > 0) emptyMedian = state.counters["median_ms"];
}

// A rendered frame of a scene, from a save at that quality (so with its lights). Still: the
// same game state drawn again each iteration. Playing: the level's briefing card closed (Esc),
// as while the machine works. Driving: the card closed and the machine driving along the road,
// each iteration a whole game frame, so the shadow map of high quality is drawn again every
// frame.
enum class Play { Still, Playing, Driving };

void renderScene(benchmark::State& state, const std::string& scene, int quality, Play play = Play::Still) {
  if (!window().ok) return runFrames(state, [] {});
  Session s(1, -66, -32.3f, 90, quality);
  if (!s.load(scene, 3.0)) return state.SkipWithError("the scene did not load");
  if (play != Play::Still) {
    s.driver.handle(R"({"cmd":"tap","code":27})");
    s.game.seconds(1.0);
  }
  if (!s.attach()) return state.SkipWithError("the scene did not draw");
  QualitySettings::setLevel(quality);
  const long shadowDraws = s.render->sceneRenderer().shadowMapDraws();
  if (play == Play::Driving) {
    s.driver.handle(R"({"cmd":"key","code":119,"down":true})");  // W: drive on
    runFrames(state, [&] { s.game.frames(1); });
    s.driver.handle(R"({"cmd":"key","code":119,"down":false})");
  } else {
    runFrames(state, [&] { s.render->render(); });
  }
  state.counters["meshes"] = s.render->lastDrawCount();
  state.counters["triangles"] = double(s.render->sceneRenderer().lastTriangleCount());
  state.counters["shadow_maps"] = double(s.render->sceneRenderer().shadowMapDraws() - shadowDraws);
  state.counters["casters"] = s.render->sceneRenderer().lastCasterCount();
  state.counters["all_maps"] = double(s.render->sceneRenderer().shadowMapDraws());
  QualitySettings::setLevel(3);
}

void BM_GameFrameLevel1(benchmark::State& state) { renderScene(state, "Game", int(state.range(0))); }
void BM_GameFrameLevel1Playing(benchmark::State& state) {
  renderScene(state, "Game", int(state.range(0)), Play::Playing);
}
void BM_GameFrameLevel1Driving(benchmark::State& state) {
  renderScene(state, "Game", int(state.range(0)), Play::Driving);
}
void BM_MainMenuFrame(benchmark::State& state) { renderScene(state, "MainMenu", 3); }

// The UI overlay alone over the level 1 HUD: markers, canvases, text.
void BM_GameHudUi(benchmark::State& state) {
  if (!window().ok) return runFrames(state, [] {});
  Session s(1, -66, -32.3f, 90);
  if (!s.load("Game", 3.0)) return state.SkipWithError("the game scene did not load");
  UiPainter painter;
  TextureCache textures;
  textures.setAssetsDir(BACKHOE_BUILD_ASSETS);
  TextRenderer text;
  std::string error;
  if (!painter.init(error) || !text.init(TextRenderer::defaultFontPath(), error))
    return state.SkipWithError(error.c_str());
  UiDrawer ui(painter, textures, text);
  HudDrawer hud(painter, textures, text);
  const UiLayout& layout = UiSystem::current()->layout();
  runFrames(state, [&] {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, kWidth, kHeight);
    glClear(GL_COLOR_BUFFER_BIT);
    painter.begin(kWidth, kHeight);
    hud.draw(World::current(), CameraDraw{}, Mat4(1.0f), kWidth, kHeight, layout.scale());
    ui.draw(layout);
    painter.end();
    text.endFrame();
    painter.endFrame();
  });
  state.counters["quads"] = painter.lastQuadCount();
  state.counters["calls"] = painter.lastCallCount();
}

// Level 10 played by its playthrough script until the wall is down, then drawn.
void BM_GameFrameLevel10WallBroken(benchmark::State& state) {
  if (!window().ok) return runFrames(state, [] {});
  const std::string path = std::string(BACKHOE_SOURCE_DIR) + "/tests/playthrough/level10.json";
  nlohmann::json script;
  std::string error;
  if (!Playthrough::readScript(path, script, error)) return state.SkipWithError(error.c_str());
  const nlohmann::json start = script.value("start", nlohmann::json::object());
  Session s(10, start.value("x", 0.0f), start.value("z", 0.0f), start.value("yaw", 0.0f));
  if (!s.load("Game", 0.0)) return state.SkipWithError("the game scene did not load");
  Playthrough play(s.driver);
  if (!play.run(script, error)) return state.SkipWithError(("level 10 was not completed: " + error).c_str());
  if (!s.attach()) return state.SkipWithError("the renderer did not start");
  runFrames(state, [&] { s.render->render(); });
  state.counters["meshes"] = s.render->lastDrawCount();
}

}  // namespace

BENCHMARK(BM_EmptyFrame)->Iterations(kFrames)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GameFrameLevel1)->Arg(3)->Arg(5)->Iterations(kFrames)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GameFrameLevel1Playing)
    ->Arg(3)
    ->Arg(5)
    ->Iterations(kFrames)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GameFrameLevel1Driving)
    ->Arg(3)
    ->Arg(5)
    ->Iterations(kFrames)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MainMenuFrame)->Iterations(kFrames)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GameHudUi)->Iterations(kFrames)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GameFrameLevel10WallBroken)->Iterations(kFrames)->UseManualTime()->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();

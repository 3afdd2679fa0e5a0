/*
 * Plays the level scripts one after another in a single engine and turns the outcome into printed
 * lines and an exit code. Each script gets its own Playthrough, which works the game through the
 * driver; the helpers here also send the driver JSON text and parse its answers. Between levels
 * the scene must be back at "Game": nextLevel gets there through the panels, and a direct load
 * stands in when the level failed or that route did not arrive.
 */
#include "app/Demo.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/Playthrough.h"
#include "engine/driver/Driver.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/SceneDirector.h"

namespace {

// Counts from 1 to 12 instead of listing the folder, which keeps the levels in numeric order, with
// 10 after 9. A missing number is skipped and the rest still play.
std::vector<std::string> levelScripts(const std::string& assets) {
  std::vector<std::string> out;
  for (int n = 1; n <= 12; ++n) {
    const std::string path = assets + "/playthrough/level" + std::to_string(n) + ".json";
    if (std::filesystem::exists(path)) out.push_back(path);
  }
  return out;
}

bool runFrames(Driver& driver, int n) {
  return nlohmann::json::parse(driver.handle(R"({"cmd":"frames","n":)" + std::to_string(n) + "}"))["ok"].get<bool>();
}

// The path is pasted into the JSON unescaped, so it must hold no quotes or backslashes.
bool visible(Driver& driver, const std::string& path) {
  const auto a = nlohmann::json::parse(
      driver.handle(R"({"cmd":"get","object":")" + path + R"(","property":"activeInHierarchy"})"));
  // The ok test comes first because a failed answer may carry no "value", and reading a missing
  // key of a const json is undefined.
  return a.value("ok", false) && a["value"] == true;
}

// As a player leaves a completed level: next on the level-complete panel, then continue on
// the loading screen once it offers it. Waits are bounded (about 40 s of game time).
bool nextLevel(Engine& engine, Driver& driver) {
  const std::string next = "/HUD/LevelComplete/Card/Next", carryOn = "/Canvas/Continue";
  for (int i = 0; i < 300 && !visible(driver, next); ++i) runFrames(driver, 5);
  driver.handle(R"({"cmd":"click","object":")" + next + R"("})");
  // Advances a single frame per pass, looking for Continue each time while the loading scene is
  // active; gives up after 2000 frames.
  for (int i = 0; i < 2000 && engine.scenes().activeName() != "Game"; ++i) {
    if (engine.scenes().activeName() == "LoadingScene" && visible(driver, carryOn))
      driver.handle(R"({"cmd":"click","object":")" + carryOn + R"("})");
    runFrames(driver, 1);
  }
  return engine.scenes().activeName() == "Game";
}

// ", soil dug 0.71 m³, dumped 0.70 m³" for a level played on its own soil patch, else "".
std::string soilFigures(Driver& driver, int level) {
  const std::string patch = "/Terrain/Level" + std::to_string(level);
  double figures[2];
  const char* fields[2] = {"dugVolume", "dumpedVolume"};
  for (int i = 0; i < 2; ++i) {
    const auto a = nlohmann::json::parse(driver.handle(
        R"({"cmd":"get","object":")" + patch + R"(","component":"DeformableTerrain","field":")" + fields[i] + R"("})"));
    // One missing or non-numeric figure drops the whole text, so a level without such a patch
    // simply prints no soil part.
    if (!a.value("ok", false) || !a["value"].is_number()) return "";
    figures[i] = a["value"].get<double>();
  }
  char text[96];
  std::snprintf(text, sizeof text, ", soil dug %.2f m\u00b3, dumped %.2f m\u00b3", figures[0], figures[1]);
  return text;
}

}  // namespace

int runDemo(Engine& engine, Driver& driver) {
  const auto wallStart = std::chrono::steady_clock::now();
  const std::vector<std::string> scripts = levelScripts(engine.config().assetsDir);
  if (scripts.empty()) {
    std::printf("demo: no level scripts in %s/playthrough\n", engine.config().assetsDir.c_str());
    return 1;
  }
  engine.scenes().loadNow("Game");
  int completed = 0;
  double gameSeconds = 0;
  for (const std::string& path : scripts) {
    nlohmann::json script;
    std::string error;
    Playthrough play(driver);
    // An unreadable script or one without a level number becomes level 0, which counts as failed
    // without being run.
    const int level = Playthrough::readScript(path, script, error) ? script.value("level", 0) : 0;
    const bool ok = level > 0 && play.run(script, error);
    gameSeconds += play.gameSeconds();
    if (ok) {
      ++completed;
      // The soil figures are read here, before nextLevel leaves the scene that holds the patch.
      std::printf("level %d: complete in %.1f s%s\n", level, play.gameSeconds(), soilFigures(driver, level).c_str());
    } else {
      std::printf("level %d: failed after %.1f s: %s\n", level, play.gameSeconds(), error.c_str());
    }
    // Makes each result appear as soon as its level ends, even when the output goes to a pipe or
    // file.
    std::fflush(stdout);
    // A failed level skips nextLevel, since its complete panel cannot be counted on, and reloads
    // the scene so one failure does not stop the run.
    if (!ok || !nextLevel(engine, driver)) engine.scenes().loadNow("Game");
  }
  // After the twelfth level the game starts again at level 1, as a player would find it.
  const auto prefs = nlohmann::json::parse(driver.handle(R"({"cmd":"prefs"})"))["prefs"];
  std::printf("then: level %d is next\n", prefs.value("level", 1));
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
  std::printf("demo: %d of %zu levels complete, %.1f s of game time in %.1f s (slowest frame %.1f ms)\n", completed,
              scripts.size(), gameSeconds, wall, engine.slowestFrame() * 1000.0);
  return completed == static_cast<int>(scripts.size()) ? 0 : 1;
}

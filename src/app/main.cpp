// Backhoe: the command line and the wiring of engine and game.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "app/CommandLine.h"
#include "app/GameComponents.h"
#include "engine/driver/Driver.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/SceneDirector.h"
#include "engine/store/DataFolder.h"
#include "engine/store/PrefsStoreBackend.h"
#include "platform/Log.h"
#include "platform/Registry.h"

namespace {

// Scenes and generated assets: --assets, $BACKHOE_ASSETS, the install prefix, the build tree.
std::string findAssets(const std::string& flag) {
  namespace fs = std::filesystem;
  std::vector<std::string> candidates;
  if (!flag.empty()) return flag;
  if (const char* env = std::getenv("BACKHOE_ASSETS"); env && *env) candidates.push_back(env);
  candidates.push_back(BACKHOE_INSTALL_ASSETS);
  candidates.push_back(BACKHOE_BUILD_ASSETS);
  for (const auto& c : candidates)
    if (fs::exists(fs::path(c) / "build.json")) return c;
  return BACKHOE_BUILD_ASSETS;
}

EngineConfig engineConfig(const CommandLine& cl, const std::filesystem::path& dataDir) {
  EngineConfig c;
  c.assetsDir = findAssets(cl.assetsDir);
  c.dataDir = dataDir.string();
  c.serverBase = cl.serverBase.value_or("");
  c.bundleId = cl.bundleId;
  c.platform = cl.platform;
  c.developmentBuild = cl.developmentBuild;
  c.settings = cl.settings;
  c.headless = cl.headless;
  return c;
}

// The first scene: the one asked for, else build index 0, as a player's game starts.
bool loadFirstScene(Engine& engine, const CommandLine& cl) {
  std::string error;
  if (!cl.sceneFile.empty())
    error = engine.scenes().loadNow(cl.sceneFile, true);
  else if (!cl.scene.empty())
    error = engine.scenes().loadNow(cl.scene);
  else if (!engine.scenes().buildOrder().empty())
    error = engine.scenes().loadNow(engine.scenes().buildOrder()[0]);
  else
    error = "no scenes in " + engine.config().assetsDir + "/build.json";
  if (!error.empty()) std::fprintf(stderr, "backhoe: %s\n", error.c_str());
  return error.empty();
}

int runHeadless(Engine& engine, const CommandLine& cl) {
  Driver driver(engine);
  if (cl.script.empty()) return driver.run(std::cin, std::cout);
  std::ifstream script(cl.script);
  if (!script) {
    std::fprintf(stderr, "backhoe: cannot read script %s\n", cl.script.c_str());
    return 2;
  }
  return driver.run(script, std::cout);
}

}  // namespace

int main(int argc, char** argv) {
  CommandLine cl;
  if (auto error = CommandLine::parse(argc, argv, cl)) {
    std::fprintf(stderr, "backhoe: %s\n\n%s", error->c_str(), CommandLine::usage());
    return 2;
  }
  if (cl.help) {
    std::fputs(CommandLine::usage(), stdout);
    return 0;
  }
  if (cl.version) {
    std::printf("backhoe %s\n", BACKHOE_VERSION);
    return 0;
  }
  if (!cl.headless) {
    std::fprintf(stderr, "backhoe: the windowed game is not built yet; running headless (backhoe --headless)\n");
    cl.headless = true;
  }

  const auto dataDir = resolveDataFolder(cl.dataDir);
  PrefsStore::open(dataDir);
  registerGameComponents(Registry::instance());
  int code = 0;
  {
    Engine engine(engineConfig(cl, dataDir));
    if (!loadFirstScene(engine, cl)) Log::line("starting without a scene");
    code = runHeadless(engine, cl);
  }
  PrefsStore::close();
  return code;
}

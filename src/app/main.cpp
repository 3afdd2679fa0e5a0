// Backhoe: the command line and the wiring of engine and game.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "app/CommandLine.h"
#include "app/Demo.h"
#include "app/GameComponents.h"
#include "app/GameModules.h"
#include "app/Soak.h"
#include "app/TempFolder.h"
#include "app/WindowScript.h"
#include "engine/desktop/loop/WindowApp.h"
#include "engine/driver/Driver.h"
#include "engine/render/AssetCatalog.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/SceneDirector.h"
#include "engine/store/DataFolder.h"
#include "engine/store/PrefsStoreBackend.h"
#include "platform/Log.h"
#include "platform/Registry.h"

namespace {

// Scenes and generated assets: --assets, $BACKHOE_ASSETS, share/backhoe beside the binary's
// bin/ (an install or a package under any prefix), the configured prefix, the build tree.
std::string findAssets(const std::string& flag) {
  namespace fs = std::filesystem;
  std::vector<std::string> candidates;
  if (!flag.empty()) return flag;
  if (const char* env = std::getenv("BACKHOE_ASSETS"); env && *env) candidates.push_back(env);
  std::error_code error;
  if (const fs::path exe = fs::read_symlink("/proc/self/exe", error); !error)
    candidates.push_back((exe.parent_path().parent_path() / "share" / "backhoe").string());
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

// A script is a file or a pipe: a folder or a device would read as nothing, or forever.
bool openScript(const std::string& path, std::ifstream& in) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::file_status status = fs::status(path, ec);
  const char* problem = nullptr;
  if (!fs::exists(status))
    problem = "no such file";
  else if (fs::is_directory(status))
    problem = "a folder, not a file";
  else if (!fs::is_regular_file(status) && !fs::is_fifo(status))
    problem = "not a file or a pipe";
  if (!problem) {
    in.open(path, std::ios::binary);
    if (!in) problem = "cannot be read";
  }
  if (problem) std::fprintf(stderr, "backhoe: cannot read script %s: %s\n", path.c_str(), problem);
  return problem == nullptr;
}

int runHeadless(Engine& engine, GameModules& modules, const CommandLine& cl) {
  engine.scenes().setAwaitBackgroundLoads(true);  // the same commands play the same game on any machine
  Driver driver(engine);
  modules.connect(driver);
  if (cl.demo) return runDemo(engine, driver);
  if (cl.soakMinutes > 0) return runSoak(engine, driver, {cl.soakMinutes, cl.seed});
  if (cl.script.empty()) return driver.run(std::cin, std::cout);
  std::ifstream script;
  if (!openScript(cl.script, script)) return 2;
  return driver.run(script, std::cout);
}

bool hasDisplay() {
  for (const char* v : {"DISPLAY", "WAYLAND_DISPLAY"})
    if (const char* d = std::getenv(v); d && *d) return true;
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  return driver && *driver;
}

int runWindow(Engine& engine, GameModules& modules, const CommandLine& cl) {
  WindowOptions options;
  options.fullscreen = cl.fullscreen;
  options.width = cl.width;
  options.height = cl.height;
  options.vsync = cl.vsync;
  if (cl.script.empty()) return runWindowed(options, engine);
  // A script in the window: its frames are the window's frames, so screenshots show them.
  std::ifstream in;
  if (!openScript(cl.script, in)) return 2;
  Driver driver(engine);
  modules.connect(driver);
  driver.screenshot = [](const std::string& path, std::string& error) { return saveScreenshot(path, error); };
  WindowScript script(driver, in, std::cout);
  WindowHooks hooks;
  hooks.beforeFrame = [&script] { return script.step(); };
  return runWindowed(options, engine, hooks);
}

// Opens the save, runs what the command line asks for and closes the save again.
int play(const CommandLine& cl, const std::filesystem::path& dataDir) {
  PrefsStore::open(dataDir);
  registerGameComponents(Registry::instance());
  int code = 0;
  {
    Engine engine(engineConfig(cl, dataDir));
    AssetCatalog::declareAll(engine.config().assetsDir);
    GameModules modules(engine);
    if (!cl.demo && !loadFirstScene(engine, cl)) Log::line("starting without a scene");
    code = cl.headless ? runHeadless(engine, modules, cl) : runWindow(engine, modules, cl);
  }
  PrefsStore::close();
  return code;
}

// The log goes to its file; the console sees it only when asked, so the demo prints its own
// lines alone. The demo and the soak, which play from a temporary save, write no log file.
void startLog(const CommandLine& cl, bool ownFolder) {
#ifdef NDEBUG
  const bool development = cl.developmentBuild;
#else
  const bool development = true;
#endif
  Log::setEcho(cl.verbose || development);
  if (ownFolder) return;
  if (const std::string error = Log::openFile(Log::defaultFolder()); !error.empty())
    std::fprintf(stderr, "backhoe: log file: %s\n", error.c_str());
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
  if (!cl.headless && !hasDisplay()) {
    std::fprintf(stderr,
                 "backhoe: no display found; to play without a window run: backhoe --headless [--script FILE]\n");
    return 1;
  }

  if ((cl.demo || cl.soakMinutes > 0) && !cl.headless) {
    std::fprintf(stderr, "backhoe: --demo and --soak run with --headless\n");
    return 2;
  }
  // The demo and the soak play from a fresh save of their own, leaving the player's untouched.
  std::unique_ptr<TempFolder> playFolder;
  if (cl.demo || cl.soakMinutes > 0) {
    std::vector<std::string> skipped;
    playFolder = TempFolder::make("backhoe-demo-", skipped);
    for (const std::string& why : skipped) std::fprintf(stderr, "backhoe: temporary folder: %s\n", why.c_str());
    if (!playFolder) {
      std::fprintf(stderr, "backhoe: no usable temporary folder for the save of the run (set TMPDIR)\n");
      return 1;
    }
  }
  const auto dataDir = playFolder ? playFolder->path() : resolveDataFolder(cl.dataDir);
  startLog(cl, playFolder != nullptr);
  int code = 0;
  try {
    code = play(cl, dataDir);
  } catch (const std::exception& e) {
    // Reported, and the temporary folder still goes.
    std::fprintf(stderr, "backhoe: stopped: %s\n", e.what());
    code = 1;
  }
  return code;
}

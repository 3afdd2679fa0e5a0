// Scene files as the game reads them: the input is written to a file, which the loader reads
// (size and nesting bounds, the JSON parse) and builds with every component of the game
// registered; what was built is then discarded as a scene that never entered. Prefab
// references resolve against the build tree's data/ (the real prefabs).

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/GameComponents.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/SceneDirector.h"
#include "engine/runtime/SceneLoader.h"
#include "platform/Log.h"
#include "platform/Registry.h"
#include "platform/SceneObject.h"

namespace {
Engine* gEngine = nullptr;
std::string gScenePath;
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Log::setEcho(std::getenv("FUZZ_ECHO") != nullptr);  // FUZZ_ECHO=1: the game's log on stderr
  registerGameComponents(Registry::instance());
  EngineConfig config;
  config.assetsDir = BACKHOE_BUILD_ASSETS;
  gEngine = new Engine(config);
  gScenePath =
      (std::filesystem::temp_directory_path() / ("backhoe-scene-fuzz-" + std::to_string(getpid()) + ".json")).string();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::ofstream(gScenePath, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), size);
  nlohmann::json doc;
  std::string error;
  if (!SceneLoader::readJson(gScenePath, doc, error)) {
    if (error.empty()) std::abort();  // a refusal always says why
    return 0;
  }
  World& world = gEngine->world();
  const size_t before = world.objectCount();
  SceneLoader::Result built = gEngine->scenes().loader().buildScene(doc, gScenePath);
  if (!built.ok() && !built.roots.empty()) {
    std::fprintf(stderr, "scene fuzzer: a failed load kept %zu roots\n", built.roots.size());
    std::abort();
  }
  for (SceneObject* root : built.roots) world.discard(*root);
  // Whatever was built is gone again, loaded or not.
  if (world.objectCount() != before) {
    std::fprintf(stderr, "scene fuzzer: %zu objects left behind\n", world.objectCount() - before);
    std::abort();
  }
  Log::drain();
  return 0;
}

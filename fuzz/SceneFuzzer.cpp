// Scene files as the loader reads them: the input is the JSON text of a scene, built with
// every component of the game registered, then discarded as a scene that never entered.
// Prefab references resolve against the build tree's data/ (the real prefabs).

#include <cstdio>
#include <cstdlib>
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
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Log::setEcho(std::getenv("FUZZ_ECHO") != nullptr);  // FUZZ_ECHO=1: the game's log on stderr
  registerGameComponents(Registry::instance());
  EngineConfig config;
  config.assetsDir = BACKHOE_BUILD_ASSETS;
  gEngine = new Engine(config);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded()) return 0;
  World& world = gEngine->world();
  const size_t before = world.objectCount();
  SceneLoader::Result built = gEngine->scenes().loader().buildScene(doc, "fuzz.json");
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

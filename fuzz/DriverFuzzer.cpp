// The headless driver's command parser: each line of the input is one command, answered by
// Driver::handle in a fresh game (physics, UI and sound modules) with a small scene loaded.
// Long runs of frames are legitimate commands, not faults: lines asking for more frames than
// the input's budget are passed over so every input stays quick.

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <nlohmann/json.hpp>

#include "app/GameComponents.h"
#include "app/GameModules.h"
#include "engine/driver/Driver.h"
#include "engine/runtime/BoundedJson.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/SceneDirector.h"
#include "engine/store/PrefsStoreBackend.h"
#include "platform/AdBridge.h"
#include "platform/App.h"
#include "platform/Log.h"
#include "platform/Registry.h"

namespace {

constexpr int kMaxLines = 32;
constexpr double kFrameBudget = 200;

// Frames a command would run (roughly), so the budget can pass over long ones.
double framesAsked(const std::string& line) {
  // Read as the driver reads it: too deep a line must reach the driver, not overflow here.
  nlohmann::json cmd;
  std::string error;
  if (!BoundedJson::parse(line, cmd, error)) return 0;
  if (!cmd.is_object() || !cmd.contains("cmd") || !cmd["cmd"].is_string()) return 0;
  const std::string name = cmd["cmd"].get<std::string>();
  auto number = [&](const char* key, double fallback) {
    return cmd.contains(key) && cmd[key].is_number() ? cmd[key].get<double>() : fallback;
  };
  if (name == "frames") return std::abs(number("n", 1));
  if (name == "seconds") {
    const double dt = number("dt", 0.02);
    return dt > 0 ? std::abs(number("s", 0)) / dt : 0;
  }
  return 2;  // taps and clicks run two frames
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Log::setEcho(std::getenv("FUZZ_ECHO") != nullptr);  // FUZZ_ECHO=1: the game's log on stderr
  registerGameComponents(Registry::instance());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  PrefsStore::openInMemory();
  {
    EngineConfig config;
    config.assetsDir = FUZZ_SOURCE_DIR "/driver-assets";
    Engine engine(config);
    GameModules modules(engine);
    Driver driver(engine);
    modules.connect(driver);
    if (!engine.scenes().loadNow("Small").empty()) std::abort();

    double budget = kFrameBudget;
    size_t start = 0;
    for (int n = 0; n < kMaxLines && start <= input.size() && !driver.quitRequested(); ++n) {
      size_t end = input.find('\n', start);
      if (end == std::string::npos) end = input.size();
      const std::string line = input.substr(start, end - start);
      start = end + 1;
      const double frames = framesAsked(line);
      if (!(frames <= budget)) continue;
      budget -= frames;
      const std::string answer = driver.handle(line);
      // Every answer is one JSON object line saying ok or not.
      const nlohmann::json parsed = nlohmann::json::parse(answer, nullptr, false);
      if (!parsed.is_object() || !parsed.contains("ok") || !parsed["ok"].is_boolean() ||
          answer.find('\n') != std::string::npos) {
        std::fprintf(stderr, "driver fuzzer: not an answer: %s\n", answer.c_str());
        std::abort();
      }
    }
  }
  PrefsStore::close();
  Log::drain();
  AdBridge::drain();
  App::drainOpened();
  return 0;
}

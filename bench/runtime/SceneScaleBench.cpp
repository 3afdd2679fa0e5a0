// Loading and unloading a scene of N top-level objects: both must grow linearly, so the
// 300,000-object runs take about ten times the 30,000-object ones.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>

#include "engine/runtime/Engine.h"
#include "engine/runtime/SceneDirector.h"
#include "platform/Log.h"
#include "platform/Registry.h"

namespace {

std::string sceneFile(const std::string& name, int objects) {
  using nlohmann::json;
  json list = json::array();
  for (int i = 0; i < objects; ++i)
    list.push_back({{"name", "Prop" + std::to_string(i)}, {"position", {i % 100, 0, i / 100}}});
  const auto path = std::filesystem::temp_directory_path() / ("backhoe-bench-" + name + ".json");
  std::ofstream(path) << json{{"name", name}, {"objects", list}}.dump();
  return path.string();
}

struct Scenes {
  std::string big, empty;
};

const Scenes& scenes(int objects) {
  static std::map<int, Scenes> made;
  auto it = made.find(objects);
  if (it == made.end())
    it = made.emplace(objects, Scenes{sceneFile("flat" + std::to_string(objects), objects), sceneFile("empty", 0)})
             .first;
  return it->second;
}

void load(benchmark::State& state, const std::string& file) {
  const std::string error = Engine::current().scenes().loadNow(file, true);
  if (!error.empty()) state.SkipWithError(error.c_str());
}

void setUp() {
  Log::setEcho(false);
  static bool registered = false;
  if (!registered) registerEngineComponents(Registry::instance());
  registered = true;
}

// Reading, building and entering N objects (the empty scene before it is not timed).
void BM_LoadFlatScene(benchmark::State& state) {
  setUp();
  const Scenes& s = scenes(static_cast<int>(state.range(0)));
  Engine engine;
  for (auto _ : state) {
    state.PauseTiming();
    load(state, s.empty);
    state.ResumeTiming();
    load(state, s.big);
  }
  state.counters["objects"] = static_cast<double>(engine.world().objectCount());
}
BENCHMARK(BM_LoadFlatScene)->Arg(30'000)->Arg(300'000)->Unit(benchmark::kMillisecond)->Iterations(2);

// Leaving a scene of N objects for an empty one (loading the big one is not timed).
void BM_UnloadFlatScene(benchmark::State& state) {
  setUp();
  const Scenes& s = scenes(static_cast<int>(state.range(0)));
  Engine engine;
  for (auto _ : state) {
    state.PauseTiming();
    load(state, s.big);
    state.ResumeTiming();
    load(state, s.empty);
  }
  state.counters["objects"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_UnloadFlatScene)->Arg(30'000)->Arg(300'000)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

BENCHMARK_MAIN();

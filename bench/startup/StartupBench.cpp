// Start-up and scene loading of the real game binary, as a player starts it.
//  - BM_HeadlessStart: spawn to the first driver answer (the first scene loaded).
//  - BM_WindowedStart{Cold,Warm}: spawn to the first frame on screen (the game's own "first
//    frame shown" log line), with an empty shader cache and a filled one; ratio_median is the
//    windowed start against headless starts of the same run.
//  - BM_WindowedLoadLevel1{Cold,Warm}: on the loading screen of level 1, the wall time from
//    its first frame until the background load of the game scene is complete (the loading
//    screen's allow2), polled every window frame or two.
// Each iteration is one fresh process; the save, the log and the caches live in a folder of
// the benchmark's own. Rendering goes to SDL_VIDEODRIVER (scripts/bench: offscreen).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "GameProcess.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// A folder of this run's own, removed at exit.
struct Scratch {
  fs::path root;
  Scratch() {
    std::string pattern = (fs::temp_directory_path() / "backhoe-bench-startup-XXXXXX").string();
    if (mkdtemp(pattern.data())) root = pattern;
  }
  ~Scratch() {
    std::error_code ec;
    if (!root.empty()) fs::remove_all(root, ec);
  }
};

Scratch& scratch() {
  static Scratch s;
  return s;
}

fs::path fresh(const std::string& name) {
  const fs::path p = scratch().root / name;
  std::error_code ec;
  fs::remove_all(p, ec);
  fs::create_directories(p, ec);
  return p;
}

std::map<std::string, std::string> environment(const fs::path& cache) {
  return {{"XDG_CACHE_HOME", cache.string()}, {"XDG_STATE_HOME", (scratch().root / "state").string()}};
}

double seconds(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// Spawn to the first answer of the headless driver; negative on failure.
double headlessStart() {
  const fs::path data = fresh("data");
  GameProcess game;
  const auto start = Clock::now();
  if (!game.start(BACKHOE_BINARY, {"--headless", "--data-dir", data.string(), "--script", "/dev/stdin"},
                  environment(scratch().root / "cache-headless")))
    return -1;
  game.send(R"({"cmd":"state"})");
  std::string line;
  return game.answer(line, 30.0) ? seconds(start) : -1;
}

// Spawn to the first frame shown; negative on failure.
double windowedStart(const fs::path& cache) {
  const fs::path data = fresh("data");
  GameProcess game;
  const auto start = Clock::now();
  if (!game.start(BACKHOE_BINARY,
                  {"--verbose", "--resolution", "1280x720", "--data-dir", data.string(), "--script", "/dev/stdin"},
                  environment(cache)))
    return -1;
  game.send(R"({"cmd":"frames","n":1})");  // the script is read before each frame: never let it wait
  return game.awaitLog("first frame shown", 30.0) ? seconds(start) : -1;
}

// From the loading screen's first frame until its background load is complete.
double windowedLoad(const fs::path& cache) {
  const fs::path data = fresh("data");
  GameProcess game;
  if (!game.start(BACKHOE_BINARY,
                  {"--resolution", "1280x720", "--data-dir", data.string(), "--scene", "LoadingScene", "--script",
                   "/dev/stdin"},
                  environment(cache)))
    return -1;
  std::string line;
  game.send(R"({"cmd":"state"})");  // answered just before the first frame
  if (!game.answer(line, 30.0)) return -1;
  const auto start = Clock::now();
  while (seconds(start) < 20.0) {
    game.send(R"({"cmd":"get","object":"/Loader","component":"LoadingScene","field":"allow2"})");
    if (!game.answer(line, 20.0)) return -1;
    if (line.find("\"value\":true") != std::string::npos) return seconds(start);
    game.send(R"({"cmd":"frames","n":1})");
    if (!game.answer(line, 20.0)) return -1;
  }
  return -1;
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0.0 : v[v.size() / 2];
}

void BM_HeadlessStart(benchmark::State& state) {
  for (auto _ : state) {
    const double t = headlessStart();
    if (t < 0) return state.SkipWithError("the headless game did not answer");
    state.SetIterationTime(t);
  }
}

void windowedStartBench(benchmark::State& state, bool cold) {
  const fs::path cache = scratch().root / (cold ? "cache-cold" : "cache-warm");
  if (!cold && windowedStart(cache) < 0) return state.SkipWithError("the windowed game showed no frame");
  std::vector<double> anchor;
  for (int i = 0; i < 3; ++i) anchor.push_back(headlessStart());
  double last = 0;
  for (auto _ : state) {
    if (cold) fresh(cache.filename().string());
    last = windowedStart(cache);
    if (last < 0) return state.SkipWithError("the windowed game showed no frame");
    state.SetIterationTime(last);
  }
  if (median(anchor) > 0) state.counters["ratio_median"] = last / median(anchor);
}

void BM_WindowedStartCold(benchmark::State& state) { windowedStartBench(state, true); }
void BM_WindowedStartWarm(benchmark::State& state) { windowedStartBench(state, false); }

void windowedLoadBench(benchmark::State& state, bool cold) {
  const fs::path cache = scratch().root / (cold ? "load-cold" : "load-warm");
  if (!cold && windowedLoad(cache) < 0) return state.SkipWithError("the background load did not complete");
  for (auto _ : state) {
    if (cold) fresh(cache.filename().string());
    const double t = windowedLoad(cache);
    if (t < 0) return state.SkipWithError("the background load did not complete");
    state.SetIterationTime(t);
  }
}

void BM_WindowedLoadLevel1Cold(benchmark::State& state) { windowedLoadBench(state, true); }
void BM_WindowedLoadLevel1Warm(benchmark::State& state) { windowedLoadBench(state, false); }

}  // namespace

BENCHMARK(BM_HeadlessStart)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WindowedStartCold)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WindowedStartWarm)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WindowedLoadLevel1Cold)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WindowedLoadLevel1Warm)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();

// What the preference store costs the frame that touches it: single reads and writes, the
// vehicle pose as seven commits or as one batch, the progress record's nine-key save with its
// full sync, and the nine reads of every access.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/store/PrefsStoreBackend.h"
#include "platform/Log.h"
#include "progress/Preferences.h"

namespace {

namespace fs = std::filesystem;

// A store in a fresh folder for the length of one benchmark.
class BenchStore {
 public:
  BenchStore() {
    std::string pattern = (fs::temp_directory_path() / "backhoe-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    folder_ = pattern;
    Log::setEcho(false);
    PrefsStore::open(folder_);
    Preferences::Instance().Level(3);  // the nine keys exist, as in a played game
  }
  ~BenchStore() {
    PrefsStore::close();
    fs::remove_all(folder_);
  }
  const fs::path& folder() const { return folder_; }

 private:
  fs::path folder_;
};

void BM_GetInt(benchmark::State& state) {
  BenchStore store;
  for (auto _ : state) benchmark::DoNotOptimize(PrefsStore::getInt("level", 1));
}
BENCHMARK(BM_GetInt);

void BM_SetInt(benchmark::State& state) {
  BenchStore store;
  int32_t value = 0;
  for (auto _ : state) PrefsStore::setInt("C", ++value);
}
BENCHMARK(BM_SetInt);

void BM_SetFloat(benchmark::State& state) {
  BenchStore store;
  float value = 0.0f;
  for (auto _ : state) PrefsStore::setFloat("px", value += 0.5f);
}
BENCHMARK(BM_SetFloat);

// The pose record ("id" and six floats) as the first start wrote it before batches: seven commits.
void BM_PoseSevenCommits(benchmark::State& state) {
  BenchStore store;
  float x = 0.0f;
  for (auto _ : state) {
    PrefsStore::setInt("id", 1);
    for (const char* key : {"px", "py", "pz", "rx", "ry", "rz"}) PrefsStore::setFloat(key, x += 0.5f);
  }
}
BENCHMARK(BM_PoseSevenCommits)->Unit(benchmark::kMicrosecond);

// The same record in one batch: one commit.
void BM_PoseOneBatch(benchmark::State& state) {
  BenchStore store;
  float x = 0.0f;
  for (auto _ : state) {
    PrefsStore::Batch record;
    PrefsStore::setInt("id", 1);
    for (const char* key : {"px", "py", "pz", "rx", "ry", "rz"}) PrefsStore::setFloat(key, x += 0.5f);
  }
}
BENCHMARK(BM_PoseOneBatch)->Unit(benchmark::kMicrosecond);

// One property write: nine writes in one commit and a checkpoint with syncs.
void BM_PreferencesPropertyWrite(benchmark::State& state) {
  BenchStore store;
  int32_t level = 1;
  for (auto _ : state) Preferences::Instance().Level(level = level % 12 + 1);
}
BENCHMARK(BM_PreferencesPropertyWrite)->Unit(benchmark::kMicrosecond);

void BM_PreferencesInstance(benchmark::State& state) {
  BenchStore store;
  for (auto _ : state) benchmark::DoNotOptimize(Preferences::Instance().Level());
}
BENCHMARK(BM_PreferencesInstance);

// Opening the store at start-up, integrity check included, with a played game's worth of keys.
void BM_OpenStore(benchmark::State& state) {
  BenchStore store;
  for (int n = 1; n <= 12; ++n) PrefsStore::setInt("Level" + std::to_string(n), 1);
  PrefsStore::close();
  for (auto _ : state) {
    PrefsStore::open(store.folder());
    PrefsStore::close();
  }
}
BENCHMARK(BM_OpenStore)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

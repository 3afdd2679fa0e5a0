// Frame cost of a busy world and load time of a large scene file.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/runtime/Engine.h"
#include "engine/runtime/SceneDirector.h"
#include "platform/Log.h"
#include "platform/Registry.h"
#include "platform/SceneObject.h"
#include "platform/Sequence.h"
#include "platform/Time.h"
#include "platform/Tween.h"

namespace {

// A component with an update and a looping timed sequence, like a mission's blinking marker.
class Blinker : public Component {
 public:
  float phase = 0.0f;
  void update() override { phase += Time::deltaTime(); }
  // Never finishes by itself: each pass waits half a second and flips the sign, so the sequence
  // stays active for the whole measurement.
  Sequence blink() {
    for (;;) {
      co_await Wait::seconds(0.5);
      phase = -phase;
    }
  }
  static void describe(ClassBuilder<Blinker>&) {}
};

// Both benchmarks call this, and the library may enter each several times, but the process-wide
// registry must receive the types once.
void setUp() {
  static bool done = false;
  if (done) return;
  done = true;
  Log::setEcho(false);
  registerEngineComponents(Registry::instance());
  Registry::instance().add<Blinker>("Blinker");
}

// 10,000 objects in a shallow hierarchy; 2,000 run a looping tween, 500 a timed sequence.
void BM_FrameWith10000Objects(benchmark::State& state) {
  setUp();
  Engine engine;
  std::vector<SceneObject*> objects;
  for (int group = 0; group < 100; ++group) {
    SceneObject& parent = SceneObject::create("Group" + std::to_string(group));
    // Each group adds 99 items and then their parent, 100 entries in all, so parents sit at
    // indices 99, 199 and so on.
    for (int i = 0; i < 99; ++i) objects.push_back(&SceneObject::create("Item", &parent));
    objects.push_back(&parent);
  }
  // Swings an object between 0 and 180 degrees, each finished tween starting the next, which keeps
  // the number of tweens steady. The callback holds swing by reference, so swing must outlive
  // every frame that can complete a tween.
  std::function<void(SceneObject&)> swing = [&swing](SceneObject& o) {
    const float y = o.localEulerAngles().y < 90 ? 180.0f : 0.0f;
    Tween::localRotate(o, {0, y, 0}, 1.0f).setEase(Ease::Linear).onComplete([&o, &swing] { swing(o); });
  };
  // Multiples of 5 never hit a parent's index, so only items swing.
  for (int i = 0; i < 2000; ++i) swing(*objects[i * 5]);
  for (int i = 0; i < 500; ++i) {
    // Indices 1, 21, 41 up to 9981 are never multiples of 5, so no object has both a tween and a
    // Blinker.
    auto* b = objects[i * 20 + 1]->addComponent<Blinker>();
    b->startSequence(b->blink());
  }
  // One frame outside the timing takes the work that comes only with the first frame after set-up.
  engine.frame(0.02f);
  for (auto _ : state) engine.frame(0.02f);
  state.counters["tweens"] = Tween::activeCount();
  state.counters["sequences"] = engine.world().sequenceCount();
}
BENCHMARK(BM_FrameWith10000Objects)->Unit(benchmark::kMicrosecond);

// Writes blocks of one parent and 49 children, 50 objects each, and returns the path. 5000 gives
// 100 blocks; a count that is not a multiple of 50 is rounded down, so 5030 gives the same 100.
std::string writeLargeScene(int count) {
  using nlohmann::json;
  json objects = json::array();
  for (int g = 0; g < count / 50; ++g) {
    json children = json::array();
    for (int i = 0; i < 49; ++i)
      children.push_back(
          {{"name", "Prop" + std::to_string(i)},
           {"position", {i, 0, g}},
           {"components", json::array({{{"type", "MeshRenderer"}, {"mesh", "box"}, {"color", {0.5, 0.4, 0.3, 1}}},
                                       {{"type", "BoxCollider"}, {"size", {1, 1, 1}}}})}});
    objects.push_back({{"name", "Block" + std::to_string(g)}, {"children", children}});
  }
  const auto path = std::filesystem::temp_directory_path() / "backhoe-bench-scene.json";
  // The temporary stream closes at the end of this statement, so the file is complete before
  // anyone loads it. An earlier file of that name is overwritten.
  std::ofstream(path) << json{{"name", "Large"}, {"objects", objects}}.dump();
  return path.string();
}

void BM_Load5000ObjectScene(benchmark::State& state) {
  setUp();
  // Written once ahead of the loop, so only loading is timed.
  const std::string file = writeLargeScene(5000);
  Engine engine;
  for (auto _ : state) {
    // An empty string means the load succeeded.
    const std::string error = engine.scenes().loadNow(file, true);
    if (!error.empty()) state.SkipWithError(error.c_str());
  }
  state.counters["objects"] = static_cast<double>(engine.world().objectCount());
}
BENCHMARK(BM_Load5000ObjectScene)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

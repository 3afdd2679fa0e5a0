// Cost of a frame with the sandbox's 40 x 40 m field (0.1 m cells, site.json) under the physics, with a
// bucket sweeping back and forth just above the ground and with the same sweep 0.2 m into it.
// A frame is one engine frame (the bucket's cut, the settling, the collider's sync and one
// physics step) plus re-meshing the tiles it touched, as the renderer does before uploading.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

#include "engine/physics/PhysicsModule.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/SceneDirector.h"
#include "engine/terrain/Heightfield.h"
#include "engine/terrain/TerrainComponents.h"
#include "engine/terrain/TileMesher.h"
#include "platform/DeformableTerrain.h"
#include "platform/Log.h"
#include "platform/Registry.h"
#include "platform/SceneObject.h"
#include "sandbox/SandboxComponents.h"
#include "sandbox/SoilBucket.h"

namespace {

struct Site {
  std::unique_ptr<Engine> engine;
  std::unique_ptr<physics::PhysicsModule> physics;
  DeformableTerrain* ground = nullptr;
  SoilBucket* bucket = nullptr;
  terrain::TileMesh mesh;
  int frame = 0;

  Site() {
    static bool registered = false;
    if (!registered) {
      registered = true;
      Log::setEcho(false);
      registerEngineComponents(Registry::instance());
      registerTerrainComponents(Registry::instance());
      registerSandboxComponents(Registry::instance());
    }
    engine = std::make_unique<Engine>();
    physics = std::make_unique<physics::PhysicsModule>();
    // The field, a bucket that is never full, and a few crates for the collider to wake.
    const std::string error = engine->scenes().loadNow(BACKHOE_SOURCE_DIR "/bench/terrain/site.json", true);
    if (!error.empty()) std::fprintf(stderr, "%s\n", error.c_str());
    ground = SceneObject::findByPath("/Terrain")->getComponent<DeformableTerrain>();
    bucket = SceneObject::findByPath("/Bucket")->getComponent<SoilBucket>();
    for (int i = 0; i < 100; ++i) engine->frame(0.02f);
    remesh();
  }

  ~Site() {
    physics.reset();
    engine.reset();
  }

  // The edge (0.8 m wide, 0.72 m below the bucket's origin) `depth` below the original
  // ground, dragged 4 m at 1 m/s, each pass on fresh ground 0.9 m further on.
  void sweep(float depth) {
    const float z = -2.0f + 0.02f * float(frame % 200);
    const float x = -18.0f + 0.9f * float(frame / 200 % 40);
    bucket->object().setPosition({x, 0.72f - depth, frame / 200 % 2 ? -z : z});
    ++frame;
  }

  void remesh() {
    for (int tile : ground->field()->takeDirtyTiles()) terrain::TileMesher::build(*ground->field(), tile, mesh);
  }

  void step(float depth) {
    sweep(depth);
    engine->frame(0.02f);
    remesh();
  }
};

void BM_FrameBucketAboveGround(benchmark::State& state) {
  Site site;
  for (auto _ : state) site.step(-0.05f);
  state.SetLabel("edge 5 cm above the ground: nothing cut");
}

void BM_FrameBucketCutting(benchmark::State& state) {
  auto site = std::make_unique<Site>();
  float dug = 0.0f;
  for (auto _ : state) {
    if (site->frame == 8000) {  // the field is dug over: a fresh one
      state.PauseTiming();
      dug += site->ground->dugVolume;
      site.reset();
      site = std::make_unique<Site>();
      state.ResumeTiming();
    }
    site->step(0.2f);
  }
  state.counters["dug_m3_per_frame"] = (dug + site->ground->dugVolume) / float(state.iterations());
  state.SetLabel("edge 0.2 m into the ground: cut, tiles re-meshed, collider synced");
}

}  // namespace

BENCHMARK(BM_FrameBucketAboveGround)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameBucketCutting)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();

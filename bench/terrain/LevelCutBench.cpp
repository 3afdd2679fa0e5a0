// Cost of a frame of the real game scene at level 1 (every component, the physics, UI and sound
// modules), the machine parked at its site, with the machine's own soil bucket swept across
// the site's soil patch 5 cm above it and with the same sweep 0.2 m into it. A frame is one
// engine frame plus re-meshing the patch's tiles it touched, as the renderer does.
#include <benchmark/benchmark.h>

#include <memory>

#include "app/GameComponents.h"
#include "app/GameModules.h"
#include "engine/runtime/SceneDirector.h"
#include "engine/terrain/Heightfield.h"
#include "engine/terrain/TileMesher.h"
#include "platform/DeformableTerrain.h"
#include "platform/PrefsStore.h"
#include "sandbox/SoilBucket.h"
#include "support/TestGame.h"

namespace {

constexpr const char* Bucket = "/Backhoe/arrow0/Arrow1/Arrow2/Arrow3/arrow5/Arrow4/HandMount/Hand/BucketGeo";
constexpr int PassFrames = 150;  // 3 m at 1 m/s

EngineConfig gameAssets() {
  EngineConfig config;
  config.assetsDir = BACKHOE_BUILD_ASSETS;
  return config;
}

// Level 1 as a player continuing it has it: the machine parked on the site's pad.
struct LevelSite {
  LevelSite() {
    PrefsStore::setInt("level", 1);
    PrefsStore::setInt("levelUnlock", 1);
    PrefsStore::setInt("id", 1);
    PrefsStore::setInt("key", 1);
    PrefsStore::setFloat("px", -66.0f);
    PrefsStore::setFloat("py", -7.42f);
    PrefsStore::setFloat("pz", -32.33f);
    PrefsStore::setFloat("ry", 90.0f);
    ok = game.engine().scenes().loadNow("Game").empty();
    if (!ok) return;
    game.seconds(3.0);  // past the level's fade-in, the machine settled
    ground = &game.component<DeformableTerrain>("/Terrain/Level1");
    bucket = &game.component<SoilBucket>(Bucket);
    bucket->capacity = 1e9f;  // never full: every frame of the deep sweep cuts
    remesh();
  }

  // The bucket's edge `depth` below the patch's surface, dragged along x at 1 m/s over the
  // patch (3.4 x 8 m), each pass 0.9 m further across.
  void sweep(float depth) {
    SceneObject& b = bucket->object();
    const Vec3 edge = b.transformPoint((bucket->edgeA + bucket->edgeB) * 0.5f) - b.position();
    const Vec3 corner = ground->object().position();
    const float x = corner.x + 0.2f + 3.0f * float(frame % PassFrames) / PassFrames;
    const float z = corner.z + 0.5f + 0.9f * float(frame / PassFrames % 8);
    b.setPosition(Vec3(x, corner.y - depth, z) - edge);
    ++frame;
  }

  void remesh() {
    for (int tile : ground->field()->takeDirtyTiles()) {
      terrain::TileMesher::build(*ground->field(), tile, mesh);
      ++remeshed;
    }
  }

  void step(float depth) {
    sweep(depth);
    game.frames(1);
    remesh();
  }

  TestGame game{{registerGameComponents}, gameAssets()};
  GameModules modules{game.engine()};
  bool ok = false;
  DeformableTerrain* ground = nullptr;
  SoilBucket* bucket = nullptr;
  terrain::TileMesh mesh;
  int frame = 0;
  long remeshed = 0;  // tiles
};

void BM_LevelFrameBucketAboveSoil(benchmark::State& state) {
  LevelSite site;
  if (!site.ok) state.SkipWithError("the game scene did not load");
  for (auto _ : state) site.step(-0.05f);
  state.SetLabel("level 1, edge 5 cm above the patch: nothing cut");
}

void BM_LevelFrameBucketCutting(benchmark::State& state) {
  auto site = std::make_unique<LevelSite>();
  if (!site->ok) state.SkipWithError("the game scene did not load");
  float dug = 0.0f;
  long remeshed = 0;
  for (auto _ : state) {
    if (site->frame == 8 * PassFrames) {  // the patch is dug over: a fresh one
      state.PauseTiming();
      dug += site->ground->dugVolume;
      remeshed += site->remeshed;
      site.reset();
      site = std::make_unique<LevelSite>();
      state.ResumeTiming();
    }
    site->step(0.2f);
  }
  state.counters["dug_m3_per_frame"] = (dug + site->ground->dugVolume) / float(state.iterations());
  state.counters["tiles_per_frame"] = double(remeshed + site->remeshed) / double(state.iterations());
  state.SetLabel("level 1, edge 0.2 m into the patch: cut, tiles re-meshed, collider synced");
}

}  // namespace

BENCHMARK(BM_LevelFrameBucketAboveSoil)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LevelFrameBucketCutting)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();

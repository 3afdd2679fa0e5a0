// Frame time of a game-sized scene under the real renderer (ground, a vehicle of 60 parts,
// 200 props, the shadow-casting sun) at 1280x720, beside an empty frame (clear and swap).
// Each case runs 600 frames; the counters report the median and the 99th percentile.

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <glm/gtc/matrix_transform.hpp>
#include <memory>

#include "engine/desktop/GlWindow.h"
#include "engine/render/SceneRenderer.h"

namespace {

// The frame count is fixed through Iterations, so the percentiles of every case rest on equally
// many samples.
constexpr int kWidth = 1280, kHeight = 720, kFrames = 600;

struct Gl {
  GlWindow window;
  SceneRenderer renderer;
  FrameTarget target;
  bool ok = false;
  std::string error;
};

// Opens the window and renderer on first use and shares them among all cases. The object is never
// deleted, so no GL clean-up runs during static destruction at exit.
Gl& gl() {
  static Gl* g = [] {
    auto* out = new Gl;
    // The last argument 0 keeps a driver already set in the environment; offscreen is only the
    // default.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    WindowOptions options;
    // With vsync on, the swap would wait for the display and hide the real frame time.
    options.vsync = false;
    // The renderer needs a current GL context, so its init runs only if the window opened; either
    // failure leaves its text in error.
    out->ok = out->window.open(options, out->error) && out->renderer.init(out->error);
    return out;
  }();
  return *g;
}

MeshDraw part(MeshShape shape, Vec3 position, Vec3 size, Color color, float yaw = 0) {
  MeshDraw d;
  d.shape = shape;
  // Turns the mesh about its own origin and then moves it; yaw is in degrees. The size stays out
  // of the matrix and travels separately.
  d.world = glm::translate(Mat4(1.0f), position) * glm::rotate(Mat4(1.0f), glm::radians(yaw), Vec3(0, 1, 0));
  d.size = size;
  d.color = color;
  return d;
}

RenderScene gameScene() {
  RenderScene s;
  s.camera.position = {0, 4, -9};
  s.camera.rotation = glm::quatLookAtLH(glm::normalize(Vec3(0, 1, 0) - s.camera.position), Vec3(0, 1, 0));
  s.lights.push_back({glm::normalize(Vec3(0.4f, -1, 0.6f)), {1, 0.97f, 0.9f, 1}, 0.9f, true});
  s.meshes.push_back(part(MeshShape::Heightfield, {0, -2, 0}, {400, 4, 400}, {0.35f, 0.55f, 0.25f, 1}));
  // The vehicle: 60 boxes and cylinders packed into a 3 x 3 x 6 m body.
  for (int i = 0; i < 60; ++i) {
    // Part 37, for example, is a box at x = 1 - 1.5 = -0.5, y = 0.5 + 2 * 0.5 = 1.5, z = 9 * 0.4 -
    // 3 = 0.6, turned by 259 degrees.
    const MeshShape shape = i % 3 == 0 ? MeshShape::Cylinder : MeshShape::Box;
    const Vec3 at(float(i % 4) - 1.5f, 0.5f + float(i % 5) * 0.5f, float(i / 4) * 0.4f - 3.0f);
    s.meshes.push_back(part(shape, at, {0.6f, 0.5f, 0.6f}, {0.95f, 0.7f, 0.1f, 1}, float(i * 7)));
  }
  // 200 props scattered over 160 m x 160 m.
  uint32_t seed = 7;
  // A linear congruential generator that wraps at 32 bits. Its fixed seed gives a build the same
  // props on every run. The upper 24 bits divided by 2^24 fit a float exactly and stay below 1:
  // the first call yields 4006077 / 16777216, about 0.239.
  auto rnd = [&seed] {
    seed = seed * 1664525u + 1013904223u;
    return float(seed >> 8) / float(1 << 24);
  };
  for (int i = 0; i < 200; ++i) {
    const MeshShape shape = i % 3 == 0 ? MeshShape::Sphere : i % 3 == 1 ? MeshShape::Cylinder : MeshShape::Box;
    const Vec3 at(rnd() * 160 - 80, 1, rnd() * 160 - 80);
    s.meshes.push_back(part(shape, at, Vec3(1 + rnd() * 2), {rnd(), rnd(), rnd(), 1}, rnd() * 360));
  }
  return s;
}

struct Figures {
  double median = 0, p99 = 0;
};
Figures emptyFigures, sceneFigures;

// Sorts the samples in place and needs at least one. For 600 frames the median is element 300 and
// the 99th percentile element 594.
Figures summarise(std::vector<double>& ms) {
  std::sort(ms.begin(), ms.end());
  return {ms[ms.size() / 2], ms[std::min(ms.size() - 1, size_t(double(ms.size()) * 0.99))]};
}

// Without a context the case is skipped and out keeps its old values; zeros there make
// BM_GameScene leave out its ratio.
void runFrames(benchmark::State& state, const std::function<void()>& frame, Figures& out) {
  Gl& g = gl();
  if (!g.ok) {
    state.SkipWithError(("no OpenGL context: " + g.error).c_str());
    return;
  }
  std::vector<double> ms;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    frame();
    g.window.swap();
    // GL calls may return before the work is done; waiting here puts the whole cost of the frame
    // inside its own measurement.
    glFinish();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // The cases are registered with UseManualTime, so this is the time the library reports.
    state.SetIterationTime(seconds);
    ms.push_back(seconds * 1000.0);
  }
  out = summarise(ms);
  state.counters["median_ms"] = out.median;
  state.counters["p99_ms"] = out.p99;
}

void BM_EmptyFrame(benchmark::State& state) {
  runFrames(
      state,
      [] {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, kWidth, kHeight);
        glClearColor(0.5f, 0.7f, 0.9f, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      },
      emptyFigures);
}

void BM_GameScene(benchmark::State& state) {
  // Built once and shared by all quality levels, so they draw identical content.
  static const RenderScene scene = gameScene();
  const QualityProfile quality = QualityProfile::forLevel(int(state.range(0)));
  runFrames(
      state,
      [&] {
        Gl& g = gl();
        g.target.prepare(kWidth, kHeight, quality.msaaSamples, true);  // as the game draws
        g.renderer.render(scene, quality, g.target);
        g.target.beginOverlay();
        g.target.present(kWidth, kHeight);
      },
      sceneFigures);
  state.counters["drawn"] = gl().renderer.lastDrawCount();
  // The anchor exists only if BM_EmptyFrame ran earlier in the same process; a filter that leaves
  // it out also drops this counter.
  if (emptyFigures.median > 0) state.counters["ratio_median"] = sceneFigures.median / emptyFigures.median;
}

}  // namespace

// Registered first because benchmarks run in this order and BM_GameScene divides by its median.
BENCHMARK(BM_EmptyFrame)->Iterations(kFrames)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GameScene)->Arg(5)->Arg(3)->Arg(0)->Iterations(kFrames)->UseManualTime()->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();

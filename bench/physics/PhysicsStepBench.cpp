// Cost of one physics step: the vehicle driving, 200 dynamic boxes and a wall of 95 chunks.
#include <benchmark/benchmark.h>

#include "TestVehicle.h"

using namespace physics;

namespace {

Pose at(Vec3 p) { return Pose{p, Quat(1, 0, 0, 0)}; }

struct Scene {
  PhysicsWorld world;
  std::unique_ptr<test::TestVehicle> vehicle;

  explicit Scene(int boxes) {
    world.createCollider(ShapeDesc::box({400, 2, 400}), {}, at({0, -1, 0}));
    vehicle = std::make_unique<test::TestVehicle>(world, at({0, 1.1f, -20}));
    for (int i = 0; i < boxes; ++i) {
      const Vec3 p(-15.0f + (i % 20) * 1.5f, 0.5f + (i / 100) * 1.2f, 10.0f + ((i / 20) % 5) * 1.5f);
      PhysicsBody* b = world.createBody({.mass = 50}, at(p));
      world.attach(world.createCollider(ShapeDesc::box({1, 1, 1}), {}, at(p)), b, Pose{});
    }
    // A wall of 19 x 5 chunks, static until they break.
    for (int x = 0; x < 19; ++x) {
      for (int y = 0; y < 5; ++y) {
        world.createCollider(ShapeDesc::box({0.5f, 0.6f, 0.4f}), {.reportImpulse = true},
                             at({-4.75f + x * 0.5f, 0.3f + y * 0.6f, 30.0f}));
      }
    }
    vehicle->drive(900, 0, 5);
    for (int i = 0; i < 100; ++i) world.step();  // boxes settled
  }
};

void BM_PhysicsStep(benchmark::State& state) {
  Scene scene(static_cast<int>(state.range(0)));
  for (auto _ : state) scene.world.step();
  state.SetLabel("vehicle + " + std::to_string(state.range(0)) + " boxes + 95 chunks");
}

}  // namespace

BENCHMARK(BM_PhysicsStep)->Arg(200)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();

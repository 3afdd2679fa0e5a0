// Cost of one physics step with the vehicle driving, 200 dynamic boxes and a wall of 95
// chunks: through the engine's frame (components synced, stepped, written back, triggers
// sent, the wall checked) and in the bare Bullet world.
#include <benchmark/benchmark.h>

#include <memory>

#include "TestVehicle.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/runtime/Engine.h"
#include "platform/BoxCollider.h"
#include "platform/FracturedObject.h"
#include "platform/Log.h"
#include "platform/MeshRenderer.h"
#include "platform/Registry.h"
#include "platform/Rigidbody.h"
#include "platform/SceneObject.h"
#include "platform/WheelCollider.h"

namespace {

constexpr int Boxes = 200;

Vec3 boxSpot(int i) { return Vec3(-15.0f + (i % 20) * 1.5f, 0.5f + (i / 100) * 1.2f, 10.0f + ((i / 20) % 5) * 1.5f); }

// --- Through the engine ---------------------------------------------------------------------

struct GameScene {
  std::unique_ptr<Engine> engine;
  std::unique_ptr<physics::PhysicsModule> physics;
  std::vector<Rigidbody*> boxes;

  GameScene() {
    // The registry is shared by the whole process while a scene is built anew for each benchmark
    // run, so the components are registered on the first one only.
    static bool registered = false;
    if (!registered) {
      registered = true;
      Log::setEcho(false);
      registerEngineComponents(Registry::instance());
    }
    // The engine comes first: the module and the objects created below are set up while it exists.
    engine = std::make_unique<Engine>();
    physics = std::make_unique<physics::PhysicsModule>();

    SceneObject& ground = SceneObject::create("Ground");
    ground.setPosition({0, -1, 0});
    ground.addComponent<BoxCollider>()->size = {400, 2, 400};

    vehicle();
    for (int i = 0; i < Boxes; ++i) {
      SceneObject& box = SceneObject::create("Box");
      box.setPosition(boxSpot(i));
      box.addComponent<MeshRenderer>();
      box.addComponent<BoxCollider>();
      boxes.push_back(box.addComponent<Rigidbody>());
      boxes.back()->mass = 50;
    }
    // The wall's centre at 1.25 puts its 2.5 m height right on the ground, whose top face is at y
    // = 0.
    SceneObject& wall = SceneObject::create("Wall");
    wall.setPosition({0, 1.25f, 30});
    wall.addComponent<BoxCollider>()->size = {9.5f, 2.5f, 0.5f};
    wall.addComponent<MeshRenderer>()->size = {9.5f, 2.5f, 0.5f};
    FracturedObject* f = wall.addComponent<FracturedObject>();
    // 95 is 19 by 5 cubes of half a metre in the 9.5 x 2.5 face, the same grid that WorldScene
    // lays out by hand.
    f->chunks = 95;

    for (int i = 0; i < 100; ++i) engine->frame(0.02f);  // boxes settled, vehicle rolling
  }

  // Tears down in reverse of construction, so that the engine is still there while the physics
  // module goes.
  ~GameScene() {
    physics.reset();
    engine.reset();
  }

  // Builds the machine from a body and four child wheels; the first two mounts (z = 1.7) steer,
  // the last two (z = -1.7) drive.
  void vehicle() {
    SceneObject& v = SceneObject::create("Vehicle");
    v.setPosition({0, 1.1f, -20});
    v.addComponent<BoxCollider>()->size = {2.2f, 1.0f, 4.8f};
    Rigidbody* rb = v.addComponent<Rigidbody>();
    rb->mass = 8000;
    // Lowered below the middle of the box, which makes the machine harder to tip while it turns.
    rb->setCenterOfMass({0, -0.3f, 0});
    const Vec3 mounts[] = {{-1, -0.3f, 1.7f}, {1, -0.3f, 1.7f}, {-1, -0.3f, -1.7f}, {1, -0.3f, -1.7f}};
    for (int i = 0; i < 4; ++i) {
      SceneObject& w = SceneObject::create("Wheel", &v);
      w.setLocalPosition(mounts[i]);
      WheelCollider* wc = w.addComponent<WheelCollider>();
      if (i < 2) wc->steerAngle = 5;
      if (i >= 2) wc->motorTorque = 900;
    }
  }

  // Knocks every box so that none of them sleeps.
  void kick(int round) {
    // The sideways speeds go from -0.8 to 0.8 in steps of 0.4. With i = 3 and round = 1, x gets 4
    // * 0.4 - 0.8 = 0.8 and z gets 22 % 5 = 2, so 0. The factor 7 makes the z pattern differ from
    // the x pattern, so neighbours move in different directions.
    for (std::size_t i = 0; i < boxes.size(); ++i) {
      boxes[i]->setVelocity({((i + round) % 5) * 0.4f - 0.8f, 2.0f, ((i * 7 + round) % 5) * 0.4f - 0.8f});
    }
  }
};

void BM_GameFrameStep(benchmark::State& state) {
  // Built before the timed loop, so the 100 settling frames are not part of the figure.
  GameScene scene;
  for (auto _ : state) scene.engine->frame(0.02f);
  state.SetLabel("one frame, one physics step; settled boxes sleep");
}

void BM_GameFrameStepAwake(benchmark::State& state) {
  GameScene scene;
  int n = 0;
  for (auto _ : state) {
    // A kick every 40 frames is one per 0.8 s of game time, starting with the first measured
    // frame.
    if (n++ % 40 == 0) scene.kick(n);
    scene.engine->frame(0.02f);
  }
  state.SetLabel("the same with all 200 boxes kept tumbling");
}

// --- The bare world -------------------------------------------------------------------------

struct WorldScene {
  // Declared before the vehicle, which is built on it, so the vehicle is destroyed first.
  physics::PhysicsWorld world;
  std::unique_ptr<physics::test::TestVehicle> vehicle;
  std::vector<physics::PhysicsBody*> boxes;

  WorldScene() {
    using namespace physics;
    // A pose without rotation; the quaternion takes w first.
    const auto at = [](Vec3 p) { return Pose{p, Quat(1, 0, 0, 0)}; };
    world.createCollider(ShapeDesc::box({400, 2, 400}), {}, at({0, -1, 0}));
    vehicle = std::make_unique<test::TestVehicle>(world, at({0, 1.1f, -20}));
    for (int i = 0; i < Boxes; ++i) {
      PhysicsBody* b = world.createBody({.mass = 50}, at(boxSpot(i)));
      // Collider and body start at the same spot, and the empty Pose adds no offset between them.
      world.attach(world.createCollider(ShapeDesc::box({1, 1, 1}), {}, at(boxSpot(i))), b, Pose{});
      boxes.push_back(b);
    }
    // 19 columns by 5 rows give 95 separate colliders, left without a body, in place of the engine
    // scene's one fractured wall.
    for (int x = 0; x < 19; ++x) {
      for (int y = 0; y < 5; ++y) {
        world.createCollider(ShapeDesc::box({0.5f, 0.5f, 0.5f}), {.reportImpulse = true},
                             at({-4.75f + x * 0.5f, 0.25f + y * 0.5f, 30.0f}));
      }
    }
    // The same 900 of torque and 5 of steering as the engine scene's wheels have, to keep the two
    // loads comparable.
    vehicle->drive(900, 0, 5);
    for (int i = 0; i < 100; ++i) world.step();
  }
};

void BM_WorldStep(benchmark::State& state) {
  WorldScene scene;
  int n = 0;
  const bool awake = state.range(0) != 0;
  for (auto _ : state) {
    // The same interval and velocity formula as GameScene::kick, so the awake cases of both scenes
    // can be compared.
    if (awake && n++ % 40 == 0) {
      for (std::size_t i = 0; i < scene.boxes.size(); ++i) {
        scene.boxes[i]->setVelocity({((i + n) % 5) * 0.4f - 0.8f, 2.0f, ((i * 7 + n) % 5) * 0.4f - 0.8f});
      }
    }
    scene.world.step();
  }
  state.SetLabel(awake ? "bare world, boxes tumbling" : "bare world, boxes asleep");
}

}  // namespace

BENCHMARK(BM_GameFrameStep)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GameFrameStepAwake)->Unit(benchmark::kMicrosecond);
// Argument 0 leaves the boxes to sleep, 1 keeps them tumbling.
BENCHMARK(BM_WorldStep)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();

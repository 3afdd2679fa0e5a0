// Bodies, colliders and queries of the Bullet world, stepped by hand.
#include <gtest/gtest.h>

#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsCollider.h"
#include "engine/physics/PhysicsWorld.h"

using namespace physics;

namespace {

Pose at(Vec3 p) { return Pose{p, Quat(1, 0, 0, 0)}; }

PhysicsCollider* ground(PhysicsWorld& w) {
  // The box is 1 m thick and centred at -0.5, so its top is at 0 and a unit box resting on it has
  // its centre at 0.5.
  return w.createCollider(ShapeDesc::box({100, 1, 100}), {}, at({0, -0.5f, 0}));
}

PhysicsBody* box(PhysicsWorld& w, Vec3 where, float mass = 10.0f) {
  PhysicsBody* b = w.createBody({.mass = mass}, at(where));
  PhysicsCollider* c = w.createCollider(ShapeDesc::box({1, 1, 1}), {}, at(where));
  // The collider is made at the body's own pose before it is attached, so the two already agree.
  w.attach(c, b, Pose{});
  return b;
}

void run(PhysicsWorld& w, int steps) {
  for (int i = 0; i < steps; ++i) w.step();
}

}  // namespace

TEST(PhysicsWorld, BoxFallsAndRestsOnTheGround) {
  PhysicsWorld w;
  ground(w);
  PhysicsBody* b = box(w, {0, 3, 0});
  run(w, 25);
  // After 25 steps, half a second, a free fall from 3 has covered about 1.2 m. The box is then
  // near 1.8 and has not yet reached the ground.
  EXPECT_LT(b->pose().position.y, 2.0f);  // falling
  run(w, 200);
  EXPECT_NEAR(b->pose().position.y, 0.5f, 0.02f);
  EXPECT_NEAR(glm::length(b->velocity()), 0.0f, 0.01f);
}

TEST(PhysicsWorld, FreezeStopsAtOnceAndReleaseLetsItGoOn) {
  PhysicsWorld w(Vec3(0.0f));
  PhysicsBody* b = box(w, {0, 0, 0});
  b->setVelocity({3, 0, 0});
  run(w, 10);
  const float x = b->pose().position.x;
  // 3 m/s over 10 steps of 0.02 s is 0.6 m.
  EXPECT_NEAR(x, 0.6f, 1e-3f);

  b->setConstraints(Freeze::All);
  run(w, 10);
  EXPECT_FLOAT_EQ(b->pose().position.x, x);
  EXPECT_EQ(glm::length(b->velocity()), 0.0f);

  b->setConstraints(0);
  // The freeze has set the velocity to zero, so the body needs a new one after its release. 2 m/s
  // for 0.2 s then adds 0.4 m.
  b->setVelocity({2, 0, 0});
  run(w, 10);
  EXPECT_NEAR(b->pose().position.x, x + 0.4f, 1e-3f);
}

TEST(PhysicsWorld, FrozenBodyHangsInTheAirUntilReleased) {
  PhysicsWorld w;
  ground(w);
  PhysicsBody* b = box(w, {0, 5, 0});
  b->setConstraints(Freeze::All);
  run(w, 50);
  // Gravity has pulled for a full second here, so even a slight sag would show.
  EXPECT_FLOAT_EQ(b->pose().position.y, 5.0f);
  b->setConstraints(0);
  run(w, 10);
  EXPECT_LT(b->pose().position.y, 5.0f);
}

TEST(PhysicsWorld, SinglePositionAxisFreezes) {
  PhysicsWorld w;
  PhysicsBody* b = box(w, {0, 5, 0});
  b->setConstraints(Freeze::PositionY);
  b->setVelocity({1, 0, 1});
  run(w, 50);
  EXPECT_FLOAT_EQ(b->pose().position.y, 5.0f);
  // The axes that are not frozen move freely: 1 m/s for 50 steps is 1 m.
  EXPECT_NEAR(b->pose().position.x, 1.0f, 1e-3f);
}

TEST(PhysicsWorld, CentreOfMassKeepsTheOriginPose) {
  PhysicsWorld w(Vec3(0.0f));
  PhysicsBody* b = box(w, {1, 2, 3});
  // Bullet places a body by its centre of mass, so moving that centre must not change the pose
  // that callers see, which belongs to the body's origin.
  b->setCenterOfMass({0, -0.4f, 0.2f});
  EXPECT_NEAR(b->pose().position.y, 2.0f, 1e-5f);
  EXPECT_EQ(b->centerOfMass(), Vec3(0, -0.4f, 0.2f));
}

TEST(PhysicsWorld, KinematicBodyPushesADynamicOne) {
  PhysicsWorld w(Vec3(0.0f));
  PhysicsBody* pusher = w.createBody({.mass = 1, .kinematic = true}, at({-2, 0, 0}));
  w.attach(w.createCollider(ShapeDesc::box({1, 1, 1}), {}, at({-2, 0, 0})), pusher, Pose{});
  PhysicsBody* pushed = box(w, {0, 0, 0});
  for (int i = 0; i < 100; ++i) {
    // The pose is set before each step and advances 0.04 m, which is 2 m/s. In such small moves
    // the pusher meets the box and shoves it along instead of jumping into or past it.
    pusher->setPose(at({-2.0f + i * 0.04f, 0, 0}));
    w.step();
  }
  EXPECT_GT(pushed->pose().position.x, 1.0f);
}

TEST(PhysicsWorld, ConvexColliderAddedAtRunTimeCollides) {
  PhysicsWorld w;
  ground(w);
  PhysicsBody* b = w.createBody({.mass = 5}, at({0, 4, 0}));
  run(w, 20);  // falling with no shape yet
  const std::vector<Vec3> tetra = {{-0.5f, 0, -0.5f}, {0.5f, 0, -0.5f}, {0, 0, 0.5f}, {0, 1, 0}};
  // The body has already fallen some way, so the collider is made at its present pose and not at
  // the height where the body began.
  w.attach(w.createCollider(ShapeDesc::convexHull(tetra), {}, b->pose()), b, Pose{});
  run(w, 300);
  // The hull's base lies at the body's own origin, so a body standing on that base has its origin
  // at about 0, not at half its height.
  EXPECT_GT(b->pose().position.y, -0.05f);  // on the floor, not through it
  EXPECT_LT(b->pose().position.y, 1.0f);
  EXPECT_NEAR(glm::length(b->velocity()), 0.0f, 0.01f);
}

TEST(PhysicsWorld, StaticTriangleMeshAndHeightfieldCarryBodies) {
  PhysicsWorld w;
  const std::vector<Vec3> quad = {{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}};
  // Two triangles share the diagonal from corner 0 to corner 2 and together form a 10 by 10 m
  // square at height 0.
  w.createCollider(ShapeDesc::triangleMesh(quad, {0, 1, 2, 0, 2, 3}), {}, at({0, 0, 0}));
  // A 3x3 field with its first sample at (20, 1, 0): heights 1 across.
  w.createCollider(ShapeDesc::heightfield(3, 3, 2.0f, std::vector<float>(9, 1.0f)), {}, at({20, 0, 0}));
  PhysicsBody* onMesh = box(w, {0, 2, 0});
  // With samples 2 m apart the field covers x from 20 to 24 and z from 0 to 4, so this box falls
  // on its middle. It comes to rest at 1 + 0.5 = 1.5.
  PhysicsBody* onField = box(w, {22, 3, 2});
  run(w, 200);
  EXPECT_NEAR(onMesh->pose().position.y, 0.5f, 0.05f);
  EXPECT_NEAR(onField->pose().position.y, 1.5f, 0.05f);
}

TEST(PhysicsWorld, RaycastFindsTheFirstSolidHit) {
  PhysicsWorld w;
  ground(w);
  w.createCollider(ShapeDesc::box({1, 1, 1}), {.trigger = true}, at({0, 2, 0}));
  PhysicsCollider* roof = w.createCollider(ShapeDesc::box({1, 0.2f, 1}), {}, at({0, 4, 0}));
  const auto hit = w.raycast({0, 10, 0}, {0, -1, 0}, 20);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, roof);
  // The roof is 0.2 m thick and centred at 4, so its upper face is at 4.1.
  EXPECT_NEAR(hit->point.y, 4.1f, 1e-3f);
  EXPECT_NEAR(hit->normal.y, 1.0f, 1e-4f);

  // The start is below the roof, whose lower face is at 3.9. The trigger between 1.5 and 2.5 is in
  // the way but must not count as a hit.
  const auto below = w.raycast({0, 3.5f, 0}, {0, -1, 0}, 20);  // through the trigger
  ASSERT_TRUE(below);
  EXPECT_NEAR(below->point.y, 0.0f, 1e-3f);
  // With a length of 1 m the ray ends at 2.5, far short of the ground, so there is no hit.
  EXPECT_FALSE(w.raycast({0, 3.5f, 0}, {0, -1, 0}, 1.0f));
}

TEST(PhysicsWorld, DisabledColliderLetsBodiesThrough) {
  PhysicsWorld w;
  PhysicsCollider* floor = ground(w);
  PhysicsBody* b = box(w, {0, 2, 0});
  w.setEnabled(floor, false);
  run(w, 100);
  EXPECT_LT(b->pose().position.y, -1.0f);
}

TEST(PhysicsWorld, DestroyingABodyLeavesItsCollidersStatic) {
  PhysicsWorld w;
  PhysicsBody* b = box(w, {0, 2, 0});
  PhysicsCollider* c = b->colliders().front();
  w.destroyBody(b);
  // The collider outlives its body. It stays in the world with no owner, at the place where the
  // body had it.
  EXPECT_EQ(c->body(), nullptr);
  PhysicsBody* falling = box(w, {0, 5, 0});
  run(w, 150);
  // This world has no ground. The old box is centred at 2 with its top at 2.5, so the falling one
  // stops with its centre at 3.0.
  EXPECT_NEAR(falling->pose().position.y, 3.0f, 0.05f);  // rests on the old box
}

TEST(PhysicsWorld, SameInputsGiveTheSamePoses) {
  auto simulate = [] {
    PhysicsWorld w;
    ground(w);
    std::vector<PhysicsBody*> bodies;
    // Each box starts 0.1 m above the one below and a little to the side, so the stack falls into
    // many contacts at once, where a change in solving order would soon show.
    for (int i = 0; i < 20; ++i) bodies.push_back(box(w, {i * 0.3f, 1.0f + i * 1.1f, i * 0.1f}));
    run(w, 150);
    std::vector<Vec3> out;
    for (PhysicsBody* b : bodies) out.push_back(b->pose().position);
    return out;
  };
  // The poses are compared exactly, since both runs must follow the same path and not merely a
  // similar one.
  EXPECT_EQ(simulate(), simulate());
}

TEST(PhysicsWorld, HardHitReportsTheImpulseOnAFlaggedCollider) {
  PhysicsWorld w(Vec3(0.0f));
  PhysicsCollider* wall = w.createCollider(ShapeDesc::box({1, 1, 1}), {.reportImpulse = true}, at({0, 0, 0}));
  PhysicsBody* b = box(w, {-3, 0, 0}, 100.0f);
  b->setVelocity({10, 0, 0});
  float most = 0.0f;
  for (int i = 0; i < 40; ++i) {
    w.step();
    // The impulse is read after every step and the largest is kept, because the hit falls in only
    // part of the 40 steps. The gap of 2 m takes about 10 steps at 0.2 m each.
    most = std::max(most, w.impulseOn(wall));
  }
  // 100 kg at 10 m/s is 1000, so the bound asks for half of that.
  EXPECT_GT(most, 500.0f);  // about m * v
}

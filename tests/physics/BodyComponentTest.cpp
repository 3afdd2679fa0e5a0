// Rigidbody and colliders from scene files, stepped by the running engine.
#include <gtest/gtest.h>

#include <cmath>

#include "PhysicsGame.h"
#include "platform/BoxCollider.h"
#include "platform/MeshCollider.h"
#include "platform/MeshRenderer.h"
#include "platform/Physics.h"
#include "platform/Rigidbody.h"

// Falling freely from y = 3 at 9.81 m/s² covers about 1.2 m in half a second, hence the bound of
// 2. At rest the centre sits half a box height above the floor, at 0.5.
TEST(RigidbodyComponent, BoxFallsAndRestsOnTheGround) {
  PhysicsGame g("physics/falling_box.json");
  g.seconds(0.5);
  EXPECT_LT(g.object("/Box").position().y, 2.0f);
  g.seconds(4.0);
  EXPECT_NEAR(g.object("/Box").position().y, 0.5f, 0.02f);
  EXPECT_NEAR(glm::length(g.component<Rigidbody>("/Box").velocity()), 0.0f, 0.01f);
}

TEST(RigidbodyComponent, FreezeStopsAMovingBodyAtOnceAndReleaseLetsItGoOn) {
  PhysicsGame g("physics/falling_box.json");
  g.seconds(2.0);
  Rigidbody& rb = g.component<Rigidbody>("/Box");
  rb.setVelocity({4, 0, 0});
  g.frames(10);
  const Vec3 before = g.object("/Box").position();
  EXPECT_GT(before.x, 0.3f);

  rb.setConstraints(Rigidbody::FreezeAll);
  EXPECT_EQ(rb.velocity(), Vec3(0.0f));  // at once, not at the next step
  g.frames(25);
  // Compared without a tolerance: a frozen body must not creep at all over the 25 frames.
  EXPECT_EQ(g.object("/Box").position(), before);

  rb.setConstraints(Rigidbody::FreezeNone);
  // Freezing wiped the velocity, so the body needs a new one after the release.
  rb.setVelocity({4, 0, 0});
  g.frames(10);
  EXPECT_GT(g.object("/Box").position().x, before.x + 0.3f);
}

TEST(RigidbodyComponent, FrozenThroughTheFieldHangsInTheAir) {
  PhysicsGame g("physics/falling_box.json");
  // Writes the field directly instead of calling setConstraints, so the engine has to notice the
  // change by itself, both here and when it is set back to 0.
  g.component<Rigidbody>("/Box").constraints = 126;
  g.seconds(1.0);
  EXPECT_FLOAT_EQ(g.object("/Box").position().y, 3.0f);
  g.component<Rigidbody>("/Box").constraints = 0;
  g.seconds(1.0);
  EXPECT_LT(g.object("/Box").position().y, 2.0f);
}

TEST(RigidbodyComponent, MovingTheObjectTeleportsTheBody) {
  PhysicsGame g("physics/falling_box.json");
  g.seconds(3.0);
  // The box has been lying still by now. The move must carry the body along and also set it
  // falling again from y = 2, or the height check below fails.
  g.object("/Box").setPosition({5, 2, 5});
  g.frames(1);
  EXPECT_NEAR(g.object("/Box").position().x, 5.0f, 1e-4f);
  g.seconds(3.0);
  EXPECT_NEAR(g.object("/Box").position().y, 0.5f, 0.02f);
  EXPECT_NEAR(g.object("/Box").position().z, 5.0f, 1e-3f);
}

// Builds a body piece by piece while the engine is running: the mesh comes first, because the
// collider takes its shape from it, and convex is set right after the collider is added.
TEST(RigidbodyComponent, ConvexMeshColliderAddedAtRunTimeCollides) {
  PhysicsGame g("physics/falling_box.json");
  SceneObject& piece = SceneObject::create("Piece");
  piece.setPosition({3, 4, 0});
  piece.addComponent<MeshRenderer>()->mesh = "cylinder";
  g.frames(5);
  piece.addComponent<Rigidbody>()->mass = 5;
  piece.addComponent<MeshCollider>()->convex = true;
  g.seconds(4.0);
  EXPECT_NEAR(piece.position().y, 0.5f, 0.06f);  // a unit cylinder standing or lying
  // The lower bound catches a piece that has sunk into the floor instead of resting on it.
  EXPECT_GT(piece.position().y, 0.4f);
}

TEST(RigidbodyComponent, RemovingTheColliderDropsTheBodyThroughTheFloor) {
  PhysicsGame g("physics/falling_box.json");
  g.seconds(2.0);
  // Destroys the collider component only; the ground object stays. The box is already at rest, so
  // it must be woken when its support goes.
  SceneObject::destroy(*g.object("/Ground").getComponent<BoxCollider>());
  g.seconds(1.0);
  EXPECT_LT(g.object("/Box").position().y, -1.0f);
}

TEST(RigidbodyComponent, DisabledColliderComesBack) {
  PhysicsGame g("physics/falling_box.json");
  BoxCollider* floor = g.object("/Ground").getComponent<BoxCollider>();
  floor->setEnabled(false);
  // Short on purpose: in 0.6 s the box falls about 1.8 m, from 3 to roughly 1.2, and is still
  // above the floor when the collider returns. A longer wait would let it drop past the floor and
  // never land.
  g.seconds(0.6);
  const float y = g.object("/Box").position().y;
  EXPECT_LT(y, 2.0f);
  floor->setEnabled(true);
  g.seconds(3.0);
  EXPECT_NEAR(g.object("/Box").position().y, 0.5f, 0.02f);
}

// Only the parent is moved; the kinematic blade has to follow it and push what stands in its way.
// In 150 frames of 0.04 the carrier goes from x = -4 to 1.96, so the box, which started at about
// 0, must end well beyond 1.
TEST(RigidbodyComponent, KinematicBodyFollowsItsParentAndPushesBoxes) {
  PhysicsGame g("physics/falling_box.json");
  SceneObject& carrier = SceneObject::create("Carrier");
  carrier.setPosition({-4, 0.5f, 0});
  SceneObject& blade = SceneObject::create("Blade", &carrier);
  blade.addComponent<Rigidbody>()->isKinematic = true;
  blade.addComponent<BoxCollider>()->size = {0.5f, 1, 3};
  g.seconds(2.0);
  for (int i = 0; i < 150; ++i) {
    carrier.setPosition({-4.0f + i * 0.04f, 0.5f, 0});  // as a tween would move it
    g.frames(1);
  }
  EXPECT_GT(g.object("/Box").position().x, 1.0f);
}

TEST(PhysicsQueries, RaycastReportsPointNormalAndObject) {
  PhysicsGame g("physics/falling_box.json");
  g.seconds(3.0);
  Physics::RaycastHit hit;
  // ASSERT rather than EXPECT, because the fields of hit are read next and mean nothing after a
  // miss.
  ASSERT_TRUE(Physics::raycast({0, 10, 0}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.object, &g.object("/Box"));
  EXPECT_NEAR(hit.point.y, 1.0f, 0.02f);
  EXPECT_NEAR(hit.normal.y, 1.0f, 1e-3f);
  // The direction has length 3, yet the distance must come back as 10: it is measured in world
  // units, not in multiples of the direction. This ray passes beside the box and meets the ground
  // at y = 0.
  ASSERT_TRUE(Physics::raycast({5, 10, 0}, {0, -3, 0}, hit));
  EXPECT_EQ(hit.object, &g.object("/Ground"));
  EXPECT_NEAR(hit.distance, 10.0f, 0.01f);
  EXPECT_FALSE(Physics::raycast({5, 10, 0}, {0, 1, 0}, hit));
  // The ground is 10 away, so a limit of 5 ends the ray before it gets there.
  EXPECT_FALSE(Physics::raycast({5, 10, 0}, {0, -1, 0}, hit, 5.0f));
}

// The terrain has a mesh collider but no Rigidbody, so it stays put. Its size.y of 8 gives heights
// between -4 and 4, and the box starts above all of them at 12.
TEST(PhysicsQueries, HeightfieldTerrainCarriesBodiesOnTheDrawnGround) {
  PhysicsGame g;
  g.game.loadJson(R"({"name":"T","objects":[
    {"name":"Terrain","tag":"Ground","components":[
      {"type":"MeshRenderer","mesh":"heightfield","size":[100,8,100]},
      {"type":"MeshCollider"}]},
    {"name":"Box","position":[10,12,-20],"components":[{"type":"Rigidbody"},{"type":"BoxCollider"}]}]})");
  g.seconds(4.0);
  Physics::RaycastHit hit;
  ASSERT_TRUE(Physics::raycast({10, 50, -20}, {0, -1, 0}, hit));
  // Had the box fallen through, this ray would meet the terrain instead.
  EXPECT_EQ(hit.object, &g.object("/Box"));
  ASSERT_TRUE(Physics::raycast({30, 50, 30}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.object, &g.object("/Terrain"));
  // The drawn surface: size.y * (h(u, v) - 0.5) at u = 0.8, v = 0.8, near a sample.
  EXPECT_GT(hit.point.y, -4.0f);
  EXPECT_LT(hit.point.y, 4.0f);
}

// Eight boxes dropped close together collide with each other, so the smallest difference would
// grow. Each run builds its own game, and the final positions are compared exactly, without a
// tolerance.
TEST(PhysicsDeterminism, SameInputsAndFrameTimesGiveTheSamePoses) {
  auto run = [] {
    PhysicsGame g("physics/falling_box.json");
    for (int i = 0; i < 8; ++i) {
      SceneObject& o = SceneObject::create("Extra" + std::to_string(i));
      o.setPosition({0.3f * i, 4.0f + 1.2f * i, 0.1f * i});
      o.addComponent<Rigidbody>();
      o.addComponent<BoxCollider>();
    }
    // Uneven frame times repeat every four frames, so the result must hold when frames and physics
    // steps do not line up.
    const float frames[] = {0.016f, 0.02f, 0.033f, 0.05f};
    for (int i = 0; i < 200; ++i) g.game.frames(1, frames[i % 4]);
    std::vector<Vec3> out;
    for (int i = 0; i < 8; ++i) out.push_back(g.object("/Extra" + std::to_string(i)).position());
    out.push_back(g.object("/Box").position());
    return out;
  };
  EXPECT_EQ(run(), run());
}

// A single NaN or infinity would spread through every later step. After a negative mass, a NaN
// velocity and an infinite impulse the box must still land and rest at its normal height.
TEST(RigidbodyComponent, BadValuesNeverReachTheSimulation) {
  PhysicsGame g("physics/falling_box.json");
  Rigidbody& rb = g.component<Rigidbody>("/Box");
  rb.mass = -5;
  rb.setVelocity({std::nanf(""), 0, 0});
  rb.addImpulse({0, INFINITY, 0});
  g.seconds(3.0);
  const Vec3 p = g.object("/Box").position();
  EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
  EXPECT_NEAR(p.y, 0.5f, 0.02f);
}

TEST(MeshColliderComponent, SaysOnceWhatItCannotBuild) {
  PhysicsGame g("physics/falling_box.json");
  SceneObject& bare = SceneObject::create("Bare");
  bare.addComponent<MeshCollider>();
  SceneObject& odd = SceneObject::create("Odd");
  odd.addComponent<MeshRenderer>()->mesh = "teapot";
  odd.addComponent<MeshCollider>();
  SceneObject& moving = SceneObject::create("Moving");
  moving.setPosition({5, 3, 0});
  moving.addComponent<MeshRenderer>();
  moving.addComponent<Rigidbody>();
  moving.addComponent<MeshCollider>();
  SceneObject& piece = SceneObject::create("Piece");  // made convex right after: no word
  piece.setPosition({-5, 3, 0});
  piece.addComponent<MeshRenderer>();
  piece.addComponent<Rigidbody>();
  piece.addComponent<MeshCollider>()->convex = true;
  // Two seconds of stepping give a repeated message every chance to appear; the exact count of
  // three below rules out repeats as well as any line about Piece.
  g.seconds(2.0);
  EXPECT_TRUE(g.game.logged("MeshCollider on /Bare: no mesh on the object or its children to collide with"));
  EXPECT_TRUE(g.game.logged("MeshCollider on /Odd: no shape for the mesh \"teapot\""));
  EXPECT_TRUE(g.game.logged("MeshCollider on /Moving: a moving mesh collider is made convex"));
  EXPECT_EQ(g.game.log().size(), 3u);
  EXPECT_NEAR(moving.position().y, 0.5f, 0.02f);  // as a hull it still lands
}

// The log sits 1 above the trunk's origin and is 2 long and 0.5 thick. Standing, its centre is at
// about 1; lying, at about 0.25. The bounds 0.2 and 1.1 admit both.
TEST(MeshColliderComponent, HullOfTheChildrenWhenTheObjectHasNoMesh) {
  PhysicsGame g("physics/falling_box.json");
  SceneObject& trunk = SceneObject::create("Trunk");
  trunk.setPosition({4, 3, 0});
  SceneObject& log = SceneObject::create("Log", &trunk);
  log.setLocalPosition({0, 1, 0});
  log.addComponent<MeshRenderer>()->size = {0.5f, 2, 0.5f};
  trunk.addComponent<Rigidbody>();
  trunk.addComponent<MeshCollider>()->convex = true;
  g.seconds(4.0);
  // Standing on end or lying on its side, the trunk is on the floor, not through it.
  EXPECT_GT(log.position().y, 0.2f);
  EXPECT_LT(log.position().y, 1.1f);
}

TEST(RigidbodyComponent, DragSlowsABodyExponentially) {
  PhysicsGame g("physics/triggers.json");  // the crate floats without gravity
  Rigidbody& rb = g.component<Rigidbody>("/Crate");
  rb.drag = 1.0f;
  rb.setVelocity({0, 10, 0});
  g.seconds(1.0);
  // Drag 1 for one second leaves 10 / e, about 3.68, of the starting speed.
  EXPECT_NEAR(rb.velocity().y, 10.0f * std::exp(-1.0f), 0.1f);
}

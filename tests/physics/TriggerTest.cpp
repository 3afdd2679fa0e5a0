// Trigger pairs of the Bullet world: enter, stay, exit, and who reports whom.
#include <gtest/gtest.h>

#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsCollider.h"
#include "engine/physics/PhysicsWorld.h"

using namespace physics;

namespace {

Pose at(Vec3 p) { return Pose{p, Quat(1, 0, 0, 0)}; }

// Runs the world for `steps` steps and writes one letter per event: E for enter, s for stay, X for
// exit. `each` is called before the step, so a change made in call i already counts in step i,
// while events read there are still those of step i - 1.
std::string phases(PhysicsWorld& w, int steps, auto&& each) {
  std::string out;
  for (int i = 0; i < steps; ++i) {
    each(i);
    w.step();
    for (const TriggerEvent& e : w.triggerEvents()) {
      out += e.phase == TriggerPhase::Enter ? 'E' : e.phase == TriggerPhase::Stay ? 's' : 'X';
    }
  }
  return out;
}

// Writes each run of equal letters once, so "EsssX" becomes "EsX". This lets a test check the
// order of phases without fixing how many steps the contact lasts.
std::string squeeze(const std::string& s) {
  std::string out;
  for (char c : s) {
    if (out.empty() || out.back() != c) out += c;
  }
  return out;
}

PhysicsBody* movingBox(PhysicsWorld& w, Vec3 where, std::uint64_t owner) {
  // Gravity is off, so the box stays where it is put or moves only by the velocity it is given.
  PhysicsBody* b = w.createBody({.mass = 10, .gravity = false}, at(where));
  w.attach(w.createCollider(ShapeDesc::box({1, 1, 1}), {.owner = owner}, at(where)), b, Pose{});
  return b;
}

}  // namespace

TEST(Triggers, BodyPassingThroughEntersStaysAndExits) {
  PhysicsWorld w;
  w.createCollider(ShapeDesc::box({2, 2, 2}), {.trigger = true, .owner = 7}, at({0, 0, 0}));
  PhysicsBody* b = movingBox(w, {-5, 0, 0}, 9);
  // At 5 m/s and 0.02 s a step the box moves 0.1 m per step. It overlaps the volume while its
  // centre is between -1.5 and 1.5, which is about 30 steps.
  b->setVelocity({5, 0, 0});
  std::vector<TriggerEvent> all;
  std::string seq = phases(w, 150, [&](int) {
    for (const auto& e : w.triggerEvents()) all.push_back(e);
  });
  EXPECT_EQ(squeeze(seq), "EsX");
  EXPECT_GT(std::count(seq.begin(), seq.end(), 's'), 5);
  ASSERT_FALSE(all.empty());
  // The trigger is side `a` here, but that is no general rule: in
  // KinematicToolTriggerReportsStaticColliders side `a` is the ground and the trigger is the other
  // side. In both tests `a` is the collider created first.
  EXPECT_EQ(all.front().a.owner, 7u);
  EXPECT_EQ(all.front().b.owner, 9u);
}

TEST(Triggers, DisablingTheOtherColliderEndsContactWithAnExit) {
  PhysicsWorld w;
  w.createCollider(ShapeDesc::box({2, 2, 2}), {.trigger = true}, at({0, 0, 0}));
  PhysicsBody* b = movingBox(w, {0, 0, 0}, 1);
  PhysicsCollider* c = b->colliders().front();
  const std::string seq = phases(w, 10, [&](int i) {
    // Step 0 gives the enter, steps 1 to 4 the stays, and step 5, the first with the collider off,
    // the exit. Steps 6 to 9 must add nothing.
    if (i == 5) w.setEnabled(c, false);
  });
  EXPECT_EQ(seq, "EssssX");
}

TEST(Triggers, DestroyingAColliderInsideEndsContactWithAnExit) {
  PhysicsWorld w;
  PhysicsCollider* trigger = w.createCollider(ShapeDesc::box({2, 2, 2}), {.trigger = true}, at({0, 0, 0}));
  movingBox(w, {0, 0, 0}, 1);
  const std::string seq = phases(w, 6, [&](int i) {
    // The exit is still reported in step 3, although the trigger itself is gone by then. The
    // pointer must not be used after this call.
    if (i == 3) w.destroyCollider(trigger);
  });
  EXPECT_EQ(seq, "EssX");
}

TEST(Triggers, KinematicToolTriggerReportsStaticColliders) {
  PhysicsWorld w;
  PhysicsCollider* ground = w.createCollider(ShapeDesc::box({10, 1, 10}), {.owner = 1}, at({0, -0.5f, 0}));
  PhysicsBody* tool = w.createBody({.mass = 1, .kinematic = true}, at({0, 3, 0}));
  w.attach(w.createCollider(ShapeDesc::box({1, 1, 1}), {.trigger = true, .owner = 2}, at({0, 3, 0})), tool, Pose{});
  std::vector<TriggerEvent> all;
  const std::string seq = phases(w, 40, [&](int i) {
    // The tool's lower face meets the ground's top when its centre is at 0.5, near i = 25. At the
    // last step the centre is at -0.9 and the boxes still overlap, hence an enter and stays but no
    // exit.
    tool->setPose(at({0, 3.0f - i * 0.1f, 0}));
    for (const TriggerEvent& e : w.triggerEvents()) all.push_back(e);
  });
  EXPECT_EQ(squeeze(seq), "Es");
  ASSERT_FALSE(all.empty());
  EXPECT_EQ(all.front().a.id, ground->id());
}

TEST(Triggers, TriggerOnABodyIgnoresItsOwnRig) {
  PhysicsWorld w(Vec3(0.0f));
  PhysicsBody* b = movingBox(w, {0, 0, 0}, 1);
  PhysicsCollider* sensor = w.createCollider(ShapeDesc::box({3, 3, 3}), {.trigger = true, .owner = 2}, at({0, 0, 0}));
  w.attach(sensor, b, Pose{});
  PhysicsBody* arm = movingBox(w, {0, 0, 0}, 3);
  // Two pairs overlap the sensor: the box on its own body, and the arm, a separate body that
  // shares the rig. The empty sequence shows that both are left out.
  arm->setRig(b->rig());
  const std::string seq = phases(w, 5, [](int) {});
  EXPECT_EQ(seq, "");
}

// Neither collider is attached to a body, so the overlap, though complete, gives no event.
TEST(Triggers, StaticTriggerIgnoresStaticColliders) {
  PhysicsWorld w;
  w.createCollider(ShapeDesc::box({2, 2, 2}), {.trigger = true}, at({0, 0, 0}));
  w.createCollider(ShapeDesc::box({1, 1, 1}), {}, at({0, 0, 0}));
  EXPECT_EQ(phases(w, 5, [](int) {}), "");
}

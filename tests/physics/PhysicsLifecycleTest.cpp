// The physics engine through scene changes, destruction and pauses.
#include <gtest/gtest.h>

#include "PhysicsGame.h"
#include "platform/Rigidbody.h"
#include "platform/Time.h"

TEST(PhysicsLifecycle, SceneChangesLeaveNoStaleBodiesOrContacts) {
  PhysicsGame g("physics/triggers.json");
  g.object("/Crate").setPosition({0, 1, 0});
  g.frames(3);
  g.game.loadFile("physics/falling_box.json");
  g.seconds(3.0);
  EXPECT_NEAR(g.object("/Box").position().y, 0.5f, 0.02f);
  // The box is the only body, and it and the ground are the only colliders. Anything left over
  // from the trigger scene would raise these counts.
  EXPECT_EQ(g.physics.world().bodyCount(), 1);
  EXPECT_EQ(g.physics.world().colliderCount(), 2);
  g.game.loadFile("physics/wall.json");
  // Long enough for the wall to split, so the next load has to clear away all its chunk colliders
  // too.
  g.frames(2);
  g.game.loadFile("physics/vehicle.json");
  g.seconds(1.0);
  EXPECT_EQ(g.physics.world().bodyCount(), 1);
}

TEST(PhysicsLifecycle, DestroyingABodyWithItsPartsAndAWallMidBreak) {
  PhysicsGame g("physics/wall.json");
  g.frames(1);
  g.component<Rigidbody>("/Ram").setVelocity({0, 0, 6});
  // Stops while chunks are loose but not yet due for removal, so their pending removals must cope
  // with the wall being gone.
  g.seconds(0.8);
  ASSERT_FALSE(WallProbe::detached.empty());
  SceneObject::destroy(g.object("/Wall"));
  SceneObject::destroy(g.object("/Ram"));
  g.seconds(3.0);  // past the chunks' removal time
  EXPECT_EQ(SceneObject::findByPath("/Wall"), nullptr);
  EXPECT_EQ(g.physics.world().bodyCount(), 0);
  EXPECT_EQ(g.physics.world().colliderCount(), 1);  // the ground
}

TEST(PhysicsLifecycle, AModuleStartedLateBindsWhatIsAlreadyThere) {
  // Uses TestGame directly, because PhysicsGame would start the physics module along with the
  // game.
  TestGame game({registerPhysicsProbes});
  game.loadFile("physics/falling_box.json");
  game.frames(10);
  EXPECT_EQ(game.object("/Box").position().y, 3.0f);  // no physics yet
  physics::PhysicsModule physics;
  game.seconds(3.0);
  EXPECT_NEAR(game.object("/Box").position().y, 0.5f, 0.02f);
}

TEST(PhysicsLifecycle, NothingMovesWhileTheGameIsPaused) {
  PhysicsGame g("physics/falling_box.json");
  g.frames(5);
  // Taken in mid-fall, so any step run during the pause would show in the exact comparison.
  const Vec3 p = g.object("/Box").position();
  Time::setTimeScale(0);
  g.seconds(2.0);
  EXPECT_EQ(g.object("/Box").position(), p);
  Time::setTimeScale(1);
  g.seconds(1.0);
  EXPECT_LT(g.object("/Box").position().y, p.y - 0.5f);
}

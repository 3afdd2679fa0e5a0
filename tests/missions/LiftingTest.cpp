// Lifting: forklift picks and three drops, traffic car lift and release, single-use lifts.

#include "missions/Lifting.h"

#include "missions/MissionTest.h"
#include "platform/BoxCollider.h"
#include "platform/HudMarker.h"
#include "platform/HudMarkerManager.h"
#include "platform/PathTween.h"
#include "platform/TweenAnimation.h"

class LiftingTest : public MissionTest {
 protected:
  void SetUp() override { load("lifting.json"); }
  bool collider(const std::string& path) { return get<BoxCollider>(path).enabled(); }
  bool collider(SceneObject& o) { return o.getComponent<BoxCollider>()->enabled(); }
  void expectPose(const SceneObject& o, const std::string& pose) {
    EXPECT_VEC3_NEAR(o.localPosition(), at(pose).localPosition(), 1e-3f);
    EXPECT_TRUE(sameRotation(o, at(pose).localEulerAngles()));
  }
  // Re-parenting changes paths: objects are held, and named by their path of the moment.
  void enter(const std::string& volume, const SceneObject& other) { game.triggerEnter(volume, other.path()); }
};

// ---------------------------------------------------------------- forklifterpick

TEST_F(LiftingTest, ForkliftPicksThreeLoadsAndTheThirdDropCompletes) {
  SceneObject* loads[] = {&at("/Load0"), &at("/Load1"), &at("/Load2")};
  for (int i = 0; i < 3; ++i) {
    SceneObject& load = *loads[i];
    const std::string slot = "/DropArea/Slot" + std::to_string(i);
    SCOPED_TRACE(load.name());
    off("PickMiddle");
    off("DropMiddle");
    at("/DropArea").getComponent<BoxCollider>()->setEnabled(true);  // the scene re-arms the drop area

    const Vec3 world = load.position();
    enter("/Fork", load);
    EXPECT_FALSE(collider("/Fork"));
    EXPECT_FALSE(load.getComponent<HudMarker>()->shown);
    EXPECT_EQ(forklifterpick::saveobj, &load);
    EXPECT_EQ(load.parent(), &at("/Fork"));
    EXPECT_VEC3_NEAR(load.position(), world, 1e-4f);
    game.seconds(1.02);
    expectPose(load, "/Fork/Seat");
    EXPECT_TRUE(collider("/Fork"));
    EXPECT_TRUE(flag("PickMiddle"));

    enter("/DropArea", load);
    EXPECT_EQ(load.tag(), "Un");
    EXPECT_FALSE(collider("/DropArea"));
    EXPECT_EQ(load.parent(), &at("/DropArea"));
    game.seconds(1.02);
    expectPose(load, slot);
    EXPECT_TRUE(flag("DropMiddle"));
    EXPECT_TRUE(game.logged(std::to_string(i + 1)));
    if (i < 2) {
      EXPECT_TRUE(collider(*loads[i + 1]));
      EXPECT_TRUE(loads[i + 1]->getComponent<HudMarker>()->shown);
      EXPECT_EQ(forklifterpick::count, i + 1);
      EXPECT_FALSE(levelComplete());
    }
    game.seconds(1.02);
    EXPECT_NEAR(fill(), (i + 1) / 3.0f, 1e-4f);

    // A dropped load is taken: the fork does not pick it again.
    off("PickMiddle");
    enter("/Fork", load);
    EXPECT_TRUE(collider("/Fork"));
    EXPECT_EQ(load.parent(), &at("/DropArea"));
  }
  EXPECT_EQ(forklifterpick::count, 0);
  EXPECT_TRUE(game.logged("Level Complete Fun"));
  EXPECT_FALSE(get<HudMarkerManager>("/Hud").drawing);
  EXPECT_TRUE(levelComplete());
}

TEST_F(LiftingTest, DropWithNoLoadOnTheToolIsSkippedWithOneLine) {
  ASSERT_EQ(forklifterpick::saveobj, nullptr);
  game.triggerEnter("/DropArea", "/Load0");
  game.seconds(2);
  EXPECT_TRUE(game.logged("forklifterpick: no load on the tool to drop at /DropArea"));
  EXPECT_EQ(forklifterpick::count, 0);
  EXPECT_EQ(at("/Load0").tag(), "Load");
  EXPECT_TRUE(collider("/DropArea"));
  EXPECT_FALSE(flag("DropMiddle"));
}

TEST_F(LiftingTest, DropWithoutASlotStillCounts) {
  write("/DropArea", "forklifterpick", "picks", Json::array());
  SceneObject& load = at("/Load0");
  enter("/Fork", load);
  game.seconds(1.02);
  enter("/DropArea", load);
  EXPECT_TRUE(game.logged("forklifterpick: picks[0] is not set on /DropArea"));
  EXPECT_EQ(forklifterpick::count, 1);
  EXPECT_TRUE(flag("DropMiddle"));
  EXPECT_TRUE(collider("/Load1"));
}

// ---------------------------------------------------------------- TrafficLifter

TEST_F(LiftingTest, TrafficCarIsLiftedAndLetGoOnTheGround) {
  SceneObject& car = at("/Car");
  auto wheelsTurning = [&] {
    int n = 0;
    for (int i = 0; i < 4; ++i) n += car.child(i)->getComponent<TweenAnimation>()->isPlaying();
    return n;
  };
  enter("/Lifter", car);
  EXPECT_TRUE(game.logged("Traffic"));
  EXPECT_EQ(car.tag(), "Un");
  EXPECT_EQ(car.parent(), &at("/Lifter/Forks"));
  EXPECT_FALSE(car.getComponent<PathTween>()->isPlaying());
  EXPECT_EQ(wheelsTurning(), 0);
  EXPECT_FALSE(collider("/Lifter"));
  EXPECT_FALSE(collider(car));
  game.seconds(1.02);
  expectPose(car, "/Lifter/Forks/Hold");
  EXPECT_NEAR(at("/Lifter/Forks").localPosition().y, 0.3f, 1e-4f);

  // Holding: another car is ignored.
  game.triggerEnter("/Lifter", "/Car2");
  EXPECT_EQ(at("/Car2").tag(), "Traffic");
  game.seconds(3.86);
  EXPECT_FALSE(collider("/Lifter"));
  game.seconds(0.2);
  EXPECT_TRUE(collider("/Lifter"));

  const Vec3 world = car.position();
  game.triggerEnter("/Lifter", "/Terrain");
  EXPECT_TRUE(game.logged("agya"));
  EXPECT_EQ(car.parent(), nullptr);
  EXPECT_EQ(car.tag(), "Traffic");
  EXPECT_TRUE(car.getComponent<PathTween>()->isPlaying());
  EXPECT_EQ(wheelsTurning(), 4);
  EXPECT_VEC3_NEAR(car.position(), world, 0.5f);  // where it was, now driving on
  game.seconds(1.02);
  EXPECT_NEAR(at("/Lifter/Forks").localPosition().y, 0.6f, 1e-4f);
  game.seconds(3.9);
  EXPECT_FALSE(collider(car));
  game.seconds(0.2);
  EXPECT_TRUE(collider(car));
}

TEST_F(LiftingTest, GroundWithoutACarIsIgnored) {
  write("/Lifter", "TrafficLifter", "id", 2);
  game.triggerEnter("/Lifter", "/Terrain");
  EXPECT_TRUE(game.logged("Ground"));
  EXPECT_FALSE(game.logged("agya"));
  EXPECT_EQ(read("/Lifter", "TrafficLifter", "id"), 2);
}

// ---------------------------------------------------------------- CarLift, PipeLinePicking

TEST_F(LiftingTest, CarLiftFiresOnceAndFillsAQuarter) {
  SceneObject& crate = at("/Crate");
  game.triggerEnter("/LiftA", "/Hook");
  EXPECT_EQ(at("/Hook").tag(), "Un");
  EXPECT_EQ(crate.parent(), &at("/Target"));
  EXPECT_EQ(CarLift::count, 1);
  game.frames(1);
  EXPECT_NEAR(fill(), 0.25f, 1e-5f);
  EXPECT_TRUE(sameRotation(crate, at("/Target/Spot").localEulerAngles()));
  EXPECT_FALSE(flag("CarCall"));
  game.seconds(1.02);
  EXPECT_VEC3_NEAR(crate.localPosition(), at("/Target/Spot").localPosition(), 1e-3f);
  EXPECT_TRUE(flag("CarCall"));

  off("CarCall");
  game.triggerEnter("/LiftA", "/Hook2");
  game.seconds(1.1);
  EXPECT_EQ(at("/Hook2").tag(), "Hook");
  EXPECT_EQ(CarLift::count, 1);
  EXPECT_FALSE(flag("CarCall"));

  game.triggerEnter("/LiftB", "/Hook2");
  game.frames(1);
  EXPECT_EQ(CarLift::count, 2);
  EXPECT_NEAR(fill(), 0.5f, 1e-5f);
}

TEST_F(LiftingTest, OnlyTheFirstCarLiftZeroesTheCount) {
  CarLift::count = 3;  // as left by an earlier level
  at("/Later").setActive(true);
  game.triggerEnter("/Later/LiftC", "/Hook");
  game.frames(1);
  EXPECT_EQ(CarLift::count, 4);
  EXPECT_NEAR(fill(), 1.0f, 1e-5f);
}

TEST_F(LiftingTest, PipeLinePickingFillsBySixthsAndKeepsTheTag) {
  game.triggerEnter("/PipeA", "/Hook");
  game.frames(1);
  EXPECT_EQ(at("/Hook").tag(), "Hook");
  EXPECT_EQ(PipeLinePicking::count, 1);
  EXPECT_NEAR(fill(), 1.0f / 6, 1e-5f);
  game.seconds(1.0);
  EXPECT_FALSE(flag("PipeCall"));  // its move takes 2 s
  game.seconds(1.02);
  EXPECT_TRUE(flag("PipeCall"));
  game.triggerEnter("/PipeA", "/Hook2");
  EXPECT_EQ(PipeLinePicking::count, 1);

  auto& pipe = get<PipeLinePicking>("/PipeA");
  pipe.angleSet();
  EXPECT_TRUE(sameRotation(at("/Target/Pipe"), {0, 45, 0}));
  pipe.disable();
  EXPECT_FALSE(get<TweenAnimation>("/Spinner").enabled());
}

// Lifting: forklift picks and three drops, traffic car lift and release, single-use lifts.

#include "missions/CarLift.h"
#include "missions/PipeLinePicking.h"
#include "missions/forklifterpick.h"

#include "flow/HudSwitch.h"
#include "missions/MissionTest.h"
#include "platform/BoxCollider.h"
#include "platform/HudMarker.h"
#include "platform/HudMarkerManager.h"
#include "platform/PathTween.h"
#include "platform/SceneRefs.h"
#include "platform/TweenAnimation.h"

// Plays the lifting components through scene objects: an accepted entry re-parents a load and
// moves it to a marked pose over a second or two, and events, counts and the progress bar follow.
// The fork and the drop area are both forklifterpick components and share the carried load through
// the static saveobj, so a pick has to come before a drop. The traffic lifter and the single-use
// lifts are tested apart from them. Because re-parenting changes an object's path, tests hold
// references and enter looks the path up at each call.
class LiftingTest : public MissionTest {
 protected:
  void SetUp() override { load("lifting.json"); }
  bool collider(const std::string& path) { return get<BoxCollider>(path).enabled(); }
  bool collider(SceneObject& o) { return o.getComponent<BoxCollider>()->enabled(); }
  // Local values can be compared directly because the object and the pose marker have the same
  // parent by then; positions must agree within 1e-3, rotations within half a degree.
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
    // The seating motion takes 1 s; the extra 0.02 s is one frame of margin.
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
    // After the first two drops the next load is opened for picking by its collider and marker.
    // The third has no successor: it resets the count and completes the level, which is checked
    // after the loop.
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
    // An accepted pick switches this collider off, so finding it on means the entry was refused,
    // the load being tagged Un.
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
  // No pick came first, so the drop is refused before it changes the load's tag, the area's
  // collider or the count.
  game.triggerEnter("/DropArea", "/Load0");
  game.seconds(2);
  EXPECT_TRUE(game.logged("forklifterpick: no load on the tool to drop at /DropArea"));
  EXPECT_EQ(forklifterpick::count, 0);
  EXPECT_EQ(at("/Load0").tag(), "Load");
  EXPECT_TRUE(collider("/DropArea"));
  EXPECT_FALSE(flag("DropMiddle"));
}

// A drop with no free slot is skipped: the load stays on the tool and nothing counts, so a
// short slot list cannot complete the level.
struct ShortSlots {
  const char* name;
  std::vector<std::string> picks;
};

class DropSlotTest : public LiftingTest, public ::testing::WithParamInterface<ShortSlots> {};

TEST_P(DropSlotTest, DropWithoutAFreeSlotIsSkippedWithOneLine) {
  write("/DropArea", "forklifterpick", "picks", GetParam().picks);
  // The number of slots is also the index of the first missing one: with two slots, loads 0 and 1
  // are dropped and picks[2] fails. There are three loads, so a case may list at most two slots.
  const int seated = static_cast<int>(GetParam().picks.size());
  SceneObject* loads[] = {&at("/Load0"), &at("/Load1"), &at("/Load2")};
  for (int i = 0; i < seated; ++i) {
    at("/DropArea").getComponent<BoxCollider>()->setEnabled(true);
    enter("/Fork", *loads[i]);
    game.seconds(1.02);
    enter("/DropArea", *loads[i]);
    game.seconds(1.02);
  }
  SceneObject& load = *loads[seated];
  at("/DropArea").getComponent<BoxCollider>()->setEnabled(true);
  off("DropMiddle");
  enter("/Fork", load);
  game.seconds(1.02);
  // The second attempt checks that a refused drop leaves the same state again and that the log
  // line is not repeated.
  for (int attempt = 0; attempt < 2; ++attempt) {
    enter("/DropArea", load);
    game.seconds(1.02);
  }
  const std::string line =
      "forklifterpick: picks[" + std::to_string(seated) + "] is not set on /DropArea: the drop is skipped";
  EXPECT_EQ(std::count(game.log().begin(), game.log().end(), line), 1);
  EXPECT_EQ(forklifterpick::count, seated);
  EXPECT_EQ(forklifterpick::saveobj, &load);
  EXPECT_EQ(load.parent(), &at("/Fork"));
  EXPECT_EQ(load.tag(), "Load");
  EXPECT_TRUE(collider("/DropArea"));
  EXPECT_FALSE(flag("DropMiddle"));
  EXPECT_NEAR(fill(), seated / 3.0f, 1e-4f);
  EXPECT_FALSE(levelComplete());
}

INSTANTIATE_TEST_SUITE_P(Slots, DropSlotTest,
                         ::testing::Values(ShortSlots{"none", {}},
                                           ShortSlots{"twoOfThree", {"/DropArea/Slot0", "/DropArea/Slot1"}}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(LiftingTest, WithoutAMarkerManagerTheThirdDropSaysSoOnceAndStillCompletes) {
  SceneObject::destroy(get<HudMarkerManager>("/Hud"));
  game.frames(1);
  for (const char* path : {"/Load2", "/Load1"}) {  // a second completion adds no line
    SceneObject& load = at(path);
    // Starting from 2 makes the next drop the third, so one pick and drop is enough to complete
    // the level.
    forklifterpick::count = 2;
    at("/DropArea").getComponent<BoxCollider>()->setEnabled(true);
    enter("/Fork", load);
    game.seconds(1.02);
    enter("/DropArea", load);
    game.seconds(1.02);
    EXPECT_EQ(forklifterpick::count, 0);
  }
  EXPECT_TRUE(levelComplete());
  const std::string line = "forklifterpick: no HudMarkerManager in the scene to hide the markers";
  EXPECT_EQ(std::count(game.log().begin(), game.log().end(), line), 1);

  // The switch names the component that asked and what it asked for.
  SceneRefs refs;
  HudSwitch::setDrawing(get<forklifterpick>("/Fork"), refs, true);
  // Asking to show has its own message, separate from the hide line already logged, and repeating
  // the call still leaves just one.
  HudSwitch::setDrawing(get<forklifterpick>("/Fork"), refs, true);
  const std::string show = "forklifterpick: no HudMarkerManager in the scene to show the markers";
  EXPECT_EQ(std::count(game.log().begin(), game.log().end(), show), 1);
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
  // 1.02 + 3.86 = 4.88 s, then 5.08 s: the lifter's collider comes back about 5 s after the lift.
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
  // The car's own collider returns about 5 s after the release: still off at 1.02 + 3.9 = 4.92 s,
  // on at 5.12 s.
  game.seconds(3.9);
  EXPECT_FALSE(collider(car));
  game.seconds(0.2);
  EXPECT_TRUE(collider(car));
}

TEST_F(LiftingTest, GroundWithoutACarIsIgnored) {
  // The ground entry is still logged in this state, but the line agya, which marks a release in
  // the test above, is absent and id keeps its value.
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
  // The turn is already complete after one frame, while the move and the CarCall event still need
  // the full second.
  EXPECT_TRUE(sameRotation(crate, at("/Target/Spot").localEulerAngles()));
  EXPECT_FALSE(flag("CarCall"));
  game.seconds(1.02);
  EXPECT_VEC3_NEAR(crate.localPosition(), at("/Target/Spot").localPosition(), 1e-3f);
  EXPECT_TRUE(flag("CarCall"));

  off("CarCall");
  // /LiftA is spent, so /Hook2 keeps its tag and can still be used on /LiftB below, bringing the
  // bar to 2/4.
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
  // If /LiftC zeroed the count on waking, the entry would leave 1 and a quarter bar; instead 3 + 1
  // = 4 fills it.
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
  // Just over 1 s has run here and about 2.04 s after the next wait, so the two checks straddle
  // the 2 s move.
  game.seconds(1.0);
  EXPECT_FALSE(flag("PipeCall"));  // its move takes 2 s
  game.seconds(1.02);
  EXPECT_TRUE(flag("PipeCall"));
  // The hook's tag is unchanged by use, so the refusal must come from /PipeA having fired already.
  game.triggerEnter("/PipeA", "/Hook2");
  EXPECT_EQ(PipeLinePicking::count, 1);

  auto& pipe = get<PipeLinePicking>("/PipeA");
  pipe.angleSet();
  EXPECT_TRUE(sameRotation(at("/Target/Pipe"), {0, 45, 0}));
  pipe.disable();
  EXPECT_FALSE(get<TweenAnimation>("/Spinner").enabled());
}

// The self-running showcase cycle: its 25 s rhythm, its poses and the growing dirt pile.
#include "VehicleTestSupport.h"
#include "platform/SceneObject.h"
#include "vehicle/exanimation.h"

using namespace vehicle_test;

namespace {

// 1/32 s is exact in binary, so a 2 s step is exactly 64 frames and nothing drifts.
constexpr float Dt = 1.0f / 32.0f;
// Has to stay the inverse of Dt, because runTo() counts frames with one and advances the game with
// the other.
constexpr int FramesPerSecond = 32;

// Tests name moments in game seconds and runTo() runs just the frames still lacking, so one test
// can look at the frame before an event and then at the event itself. Objects are looked up by
// path at each use.
class Showcase : public ::testing::Test {
 protected:
  void SetUp() override { game.loadFile("vehicle/showcase.json"); }
  // Runs up to the end of game second t (the first frame starts the cycle).
  void runTo(double t) {
    // The target is a total since the scene was loaded. For 20 s less 1/32 it is 639 and for 20 s
    // it is 640, so the second call runs a single frame.
    const long target = std::lround(t * FramesPerSecond);
    game.frames(static_cast<int>(target - framesRun), Dt);
    framesRun = target;
  }
  SceneObject& machine() { return game.object("/Site/Machine"); }
  SceneObject& arm() { return game.object("/Site/Machine/Arm"); }
  SceneObject& dust() { return game.object("/Site/Dust"); }

  TestGame game{{registerVehicleComponents}};
  long framesRun = 0;
};

// Ten steps of 2 s reach 20 s, the growth lasts until 23 s and the eleventh step ends at 25 s.
// Each switch is checked one frame early and again on time, which pins it to a single frame.
TEST_F(Showcase, ACycleLastsElevenStepsAndTheDirtGrowth) {
  runTo(2.0);
  EXPECT_TRUE(near(machine().localPosition(), {69.27f, 13.27426f, -282.85f}, 1e-3f)) << "step 1: to the dig";
  runTo(20.0 - 1.0 / 32);
  EXPECT_FALSE(dust().activeSelf());
  runTo(20.0);  // ten steps of 2 s: the dump begins
  EXPECT_TRUE(dust().activeSelf());
  EXPECT_TRUE(game.object("/Site/Pile").activeSelf());
  runTo(23.0 - 1.0 / 32);
  EXPECT_TRUE(dust().activeSelf());
  runTo(23.0);  // the growth takes 3 s
  EXPECT_FALSE(dust().activeSelf());
  runTo(25.0);
  EXPECT_TRUE(sameRotation(machine().localRotation(), Math::fromEuler({0, -49.198f, 0})));
  // The second pass starts at 25 s, and its ten steps end at 45 s.
  runTo(45.0 - 1.0 / 32);
  EXPECT_FALSE(dust().activeSelf());
  runTo(45.0);  // the second dump, 25 s after the first
  EXPECT_TRUE(dust().activeSelf());
}

TEST_F(Showcase, ThePosesOfTheFirstPass) {
  struct Pose {
    double t;
    const char* path;
    Vec3 euler;
  };
  // Each entry is read at the end of the step that produces it. The hand turns only about x: its
  // other two angles are the same in all three entries.
  const Pose poses[] = {
      {4.0, "/Site/Machine/Arm", {-20, 0, 0}},
      {6.0, "/Site/Machine/Arm/Elbow", {7.66f, 0, 0}},
      {8.0, "/Site/Machine/Arm/Elbow/Hand", {-31.5f, -79.313f, -8.248f}},
      {10.0, "/Site/Machine/Arm", {0, 0, 0}},
      {12.0, "/Site/Machine/Arm/Elbow/Hand", {-120, -79.313f, -8.248f}},
      {16.0, "/Site/Machine", {0, 0, 0}},
      {18.0, "/Site/Machine/Arm/Elbow", {90, 0, 0}},
      {20.0, "/Site/Machine/Arm/Elbow/Hand", {0, -79.313f, -8.248f}},
  };
  for (const Pose& p : poses) {
    runTo(p.t);
    // The tolerance applies to one minus the cosine of half the angle between the rotations, so
    // 1e-6 allows about 0.16 degrees, where the default 1e-4 would allow about 1.6.
    EXPECT_TRUE(sameRotation(game.object(p.path).localRotation(), Math::fromEuler(p.euler), 1e-6f))
        << p.path << " at " << p.t << " s";
  }
  runTo(14.0);
  EXPECT_TRUE(near(machine().localPosition(), {66.49f, 13.27426f, -280.45f}, 1e-3f)) << "step 7: to the dump";
}

TEST_F(Showcase, TheLoadShowsFromTheScoopOnAndStays) {
  runTo(8.0 - 1.0 / 32);
  EXPECT_FALSE(game.object("/Site/Machine/Arm/Elbow/Hand/Load").activeSelf());
  runTo(8.0);  // the scoop ends and step 5 begins
  EXPECT_TRUE(game.object("/Site/Machine/Arm/Elbow/Hand/Load").activeSelf());
  // By 60 s the third pass is under way and two dumps are over, yet the load is still shown.
  runTo(60.0);
  EXPECT_TRUE(game.object("/Site/Machine/Arm/Elbow/Hand/Load").activeSelf());
}

TEST_F(Showcase, EveryDumpGrowsTheFirstSixPilesBy016) {
  // At 76 s the growths that began at 20, 45 and 70 s are complete and the next is due at 95 s.
  // The height is therefore 0.2 + 3 * 0.16 = 0.68.
  runTo(3 * 25.0 + 1.0);  // three passes done, the fourth under way
  for (int i = 0; i < 6; ++i) {
    // Piles are taken by child index, so the order of the children in the scene file matters.
    const Vec3 s = game.object("/Site/Pile").child(i)->localScale();
    EXPECT_TRUE(near(s, {1, 0.2f + 3 * 0.16f, 1}, 1e-4f)) << "pile " << i;
  }
  EXPECT_TRUE(near(game.object("/Site/Pile/Spare").localScale(), {0.5f, 0.2f, 0.5f}));
}

TEST_F(Showcase, LaterPassesHoldTheArmStillThroughStepsTwoAndThree) {
  runTo(27.0);  // step 13 took the arm back while step 1 ran
  const Quat armDown = Math::fromEuler({-20, 0, 0});
  EXPECT_TRUE(sameRotation(arm().localRotation(), armDown, 1e-6f));
  // Covers steps 2 and 3 of the second pass, from 27 to 31 s. A quarter second is exactly 8
  // frames.
  for (double t = 27.25; t <= 31.0; t += 0.25) {
    runTo(t);
    EXPECT_TRUE(sameRotation(arm().localRotation(), armDown, 1e-6f)) << t << " s";
  }
  runTo(33.0);
  EXPECT_TRUE(sameRotation(game.object("/Site/Machine/Arm/Elbow/Hand").localRotation(),
                           Math::fromEuler({-31.5f, -79.313f, -8.248f}), 1e-6f))
      << "step 4 of the second pass ends at 25 + 8 s";
}

TEST_F(Showcase, ANewSpeedTakesEffectFromTheNextStep) {
  runTo(1.0);
  // Written in the middle of step 1, which still ends at 2 s. Step 2 is the first to use the new
  // value and ends at 3 s.
  game.component<exanimation>("/Show").speed = 1.0f;
  runTo(2.0);
  EXPECT_TRUE(near(machine().localPosition(), {69.27f, 13.27426f, -282.85f}, 1e-3f)) << "step 1 keeps its 2 s";
  runTo(3.0);
  EXPECT_TRUE(sameRotation(arm().localRotation(), Math::fromEuler({-20, 0, 0}), 1e-6f)) << "step 2 takes 1 s";
}

// Uses its own game, because the fixture would load the complete scene.
TEST(ShowcaseScene, WithoutItsObjectsTheCycleDoesNotRun) {
  TestGame game{{registerVehicleComponents}};
  game.loadJson(
      R"({ "name": "Bare", "objects": [ { "name": "Show", "components": [ { "type": "exanimation" } ] } ] })");
  game.frames(5);
  EXPECT_TRUE(game.logged("exanimation: vehcile is not set on /Show"));
  EXPECT_TRUE(game.logged("exanimation: dirt is not set on /Show"));
}

}  // namespace

// The rear digging arm rig: stored angles, legs and sliding members, joints, the hydraulic
// sound's pitch and the cylinders, played through held keys and explicit frames.
#include <functional>
#include <vector>

#include "VehicleTestSupport.h"
#include "platform/AudioSource.h"
#include "platform/SceneObject.h"
#include "platform/Tween.h"
#include "vehicle/RearArron.h"

using namespace vehicle_test;

namespace {

// The fixture's keys (forward, enable, back) per part.
constexpr int LegLFor = 'q', LegLEnable = 'a', LegLBack = 'z';
constexpr int Joint1For = 'r', Joint1Enable = 'f', Joint1Back = 'v';
constexpr int Joint2For = 't', Joint2Enable = 'g', Joint2Back = 'b';
// Joints 3 and 4 are mostly driven forward; the limit case that turns joint 3 back names its key
// 'n' directly.
constexpr int Joint3For = 'y', Joint3Enable = 'h';
constexpr int Joint4For = 'u', Joint4Enable = 'j';
constexpr float Dt = 0.02f;  // 50 degrees/s: one degree per frame

class RearRig : public ::testing::Test {
 protected:
  // After this frame the rig has taken its sound and read the joint angles from the nodes. Tests
  // that set stored angles do so afterwards, otherwise start would replace them.
  void SetUp() override {
    game.loadFile("vehicle/rear_rig.json");
    game.frames(1);
  }
  RearArron& rig() { return game.component<RearArron>("/Backhoe"); }
  float pitch() { return rig().audioF->pitch; }

  TestGame game{{registerVehicleComponents}};
};

TEST_F(RearRig, StartTakesItsSoundAndTheJointAnglesAsTheyReadBack) {
  EXPECT_EQ(rig().audioF, game.object("/Backhoe").getComponent<AudioSource>());
  EXPECT_TRUE(near(rig().myRotation_Arrow1, {350, 0, 0}));  // rest pose -10 reads back as 350
  EXPECT_TRUE(near(rig().myRotation_Arrow2, {20, 0, 0}));
  EXPECT_TRUE(near(rig().myRotation_Arrow3, {0, 30, 0}));
  EXPECT_TRUE(near(rig().myRotation_Arrow4, {0, 0, 30}));
}

TEST_F(RearRig, NothingMovesWhileNoKeyIsHeld) {
  const Vec3 leg = game.object("/Backhoe/LegL").localPosition();
  const Quat boom = game.object("/Backhoe/Boom").localRotation();
  game.frames(10);
  EXPECT_EQ(game.object("/Backhoe/LegL").localPosition(), leg);
  EXPECT_TRUE(sameRotation(game.object("/Backhoe/Boom").localRotation(), boom));
  EXPECT_FLOAT_EQ(pitch(), 1.0f);
}

// The stored 350 is not turned back into -10 before the clamp. The first step of 1 degree
// therefore swings the boom from -10 to 60, and code that poses this joint has to expect that.
TEST_F(RearRig, ANegativeRestPoseSnapsToTheUpperBoundOnItsFirstStep) {
  hold(game, {Joint1Enable, Joint1For});
  game.frames(1, Dt);
  EXPECT_FLOAT_EQ(rig().myRotation_Arrow1.x, 60.0f);  // 351 clamped into -30...60
  EXPECT_TRUE(near(game.object("/Backhoe/Boom").localEulerAngles(), {60, 0, 0}));
}

struct BoundCase {
  const char* name;
  float start;
  float expectedEveryFrame;
};

class JointAtBound : public RearRig, public ::testing::WithParamInterface<BoundCase> {};

// Each direction is stepped and clamped on its own, forward first. At 60 that gives 60 and then
// 59, and the next frame repeats 60, 59. At 10 it gives 11 and then 10, so the joint seems to
// stand still. In the opposite order the upper bound would hold and the lower one would end a step
// above.
TEST_P(JointAtBound, BothDirectionsHeldRunForwardThenBackEveryFrame) {
  const BoundCase& c = GetParam();
  rig().myRotation_Arrow2.x = c.start;  // bounds 10...60
  hold(game, {Joint2Enable, Joint2For, Joint2Back});
  for (int frame = 0; frame < 5; ++frame) {
    game.frames(1, Dt);
    EXPECT_NEAR(rig().myRotation_Arrow2.x, c.expectedEveryFrame, 1e-4f) << c.name << ", frame " << frame;
  }
  // The node has to show the value left after both steps, not the one between them.
  EXPECT_NEAR(game.object("/Backhoe/Boom/Stick").localEulerAngles().x, c.expectedEveryFrame, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Bounds, JointAtBound,
                         ::testing::Values(BoundCase{"upper bound: one step below it", 60, 59},
                                           BoundCase{"lower bound: stays put", 10, 10},
                                           BoundCase{"between: back where it was", 30, 30}),
                         [](const auto& test) { return caseName(test.param.name); });

// Ten frames add 10 degrees to y of joint 3 and to z of joint 4, both starting at 30. The other
// two components must stay zero in the stored angles and on the nodes.
TEST_F(RearRig, EachJointDrivesOnlyTheAngleOfItsAxis) {
  hold(game, {Joint3Enable, Joint3For, Joint4Enable, Joint4For});
  game.frames(10, Dt);
  EXPECT_TRUE(near(rig().myRotation_Arrow3, {0, 40, 0}));
  EXPECT_TRUE(near(rig().myRotation_Arrow4, {0, 0, 40}));
  EXPECT_TRUE(near(game.object("/Backhoe/Swing").localEulerAngles(), {0, 40, 0}));
  EXPECT_TRUE(near(game.object("/Backhoe/Boom/Stick/Bucket").localEulerAngles(), {0, 0, 40}));
}

TEST_F(RearRig, AnAxisOutsideTheEnumerationStepsNothingButStillAppliesTheStoredAngles) {
  rig().parts[RearArron::Joint2].axis = static_cast<RearArron::RotAxis_Arrow2>(5);
  SceneObject& stick = game.object("/Backhoe/Boom/Stick");
  // The node is moved away from the stored 20 on purpose: finding 20 there afterwards proves that
  // the stored angles were applied although no axis was stepped.
  stick.setLocalEulerAngles({0, 0, 0});
  hold(game, {Joint2Enable, Joint2For});
  game.frames(3, Dt);
  EXPECT_TRUE(near(rig().myRotation_Arrow2, {20, 0, 0}));
  EXPECT_TRUE(near(stick.localEulerAngles(), {20, 0, 0}));
}

TEST_F(RearRig, ALegReachesItsEndExactlyAndStaysThere) {
  SceneObject& leg = game.object("/Backhoe/LegL");
  hold(game, {LegLEnable, LegLFor});
  float lastY = leg.localPosition().y;
  for (int frame = 0; frame < 40; ++frame) {  // 0.5 m at 1 m/s takes 25 frames
    game.frames(1, Dt);
    const float y = leg.localPosition().y;
    // The leg moves downwards, so y may fall or stay but not rise; together with the next check
    // this rules out both bouncing off the end and passing it.
    EXPECT_LE(y, lastY + 1e-6f) << "frame " << frame;
    EXPECT_GE(y, -0.5f) << "frame " << frame;
    lastY = y;
  }
  // The comparison is exact, so the last step has to take over the end position itself and not a
  // sum of 25 rounded steps.
  EXPECT_EQ(leg.localPosition(), rig().parts[RearArron::LegL].forwardPos);
  release(game, {LegLFor});
  hold(game, {LegLBack});
  game.frames(10, Dt);
  // Ten frames back at 0.02 m each lift the leg from -0.5 to -0.3.
  EXPECT_TRUE(near(leg.localPosition(), {-1, -0.3f, -2}, 1e-4f));
}

// A part driven towards its limit moves there at its own rate, stops exactly on it and stays.
struct LimitCase {
  const char* name;
  std::vector<int> keys;                               // enable and one direction
  // Parts that move towards smaller coordinates return the negated value, so one set of checks for
  // growth and upper limit fits both directions.
  std::function<float(TestGame&, RearArron&)> travel;  // of the part's node; grows while it moves
  float start, limit;                                  // travel before the first frame and at the limit
  int framesToLimit;                                   // at 0.02 s per frame
};

class PartAtLimit : public RearRig, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(PartAtLimit, StopsExactlyThereAndStays) {
  const LimitCase& c = GetParam();
  // Confirms that the scene starts the part where the case says, since framesToLimit is counted
  // from there.
  EXPECT_NEAR(c.travel(game, rig()), c.start, 1e-4f);
  for (int k : c.keys) game.key(k, true);
  float last = c.start;
  // The 20 frames beyond the limit show that a part with its keys still held neither passes it nor
  // drifts away.
  for (int frame = 0; frame < c.framesToLimit + 20; ++frame) {
    game.frames(1, Dt);
    const float now = c.travel(game, rig());
    EXPECT_GE(now, last - 1e-5f) << c.name << ", frame " << frame;
    EXPECT_LE(now, c.limit + 1e-4f) << c.name << ", frame " << frame;
    // Before the last counted frame the part must still be clearly short of its limit, which
    // catches one that moves too fast. The leg, for example, stands at 0.48 of 0.5 after 24
    // frames.
    if (frame + 1 < c.framesToLimit) {
      EXPECT_LT(now, c.limit - 1e-3f) << c.name << ", frame " << frame;
    }
    last = now;
  }
  EXPECT_NEAR(last, c.limit, 1e-4f) << c.name;
  EXPECT_FLOAT_EQ(pitch(), 1.14f) << "held keys keep the part pressed against its limit";
}

INSTANTIATE_TEST_SUITE_P(
    Parts, PartAtLimit,
    ::testing::Values(
        // Joint 3 turns about y within 0...90 from 30, one degree per frame.
        LimitCase{"hinge up to its upper bound",
                  {Joint3Enable, Joint3For},
                  [](TestGame& g, RearArron&) { return g.object("/Backhoe/Swing").localEulerAngles().y; },
                  30,
                  90,
                  60},
        LimitCase{"hinge down to its lower bound",
                  {Joint3Enable, 'n'},
                  [](TestGame& g, RearArron&) { return -g.object("/Backhoe/Swing").localEulerAngles().y; },
                  -30,
                  0,
                  30},
        // arrow5 slides from z -2 to its forward end at z -3, 0.01 m per frame.
        LimitCase{"slide out to its forward end",
                  {'k', 'i'},
                  [](TestGame& g, RearArron&) { return -g.object("/Backhoe/Slide5").localPosition().z; },
                  2,
                  3,
                  100},
        // The right leg goes down from y 0 to its forward end at y -0.5, 0.02 m per frame.
        LimitCase{"leg down to its forward end",
                  {'s', 'w'},
                  [](TestGame& g, RearArron&) { return -g.object("/Backhoe/LegR").localPosition().y; },
                  0,
                  0.5f,
                  25}),
    [](const auto& test) { return caseName(test.param.name); });

// A slide takes its current position from the node in every step, so a script may move it freely.
// Joints differ: they go on from their stored angles, as the scripted motion tests below show.
TEST_F(RearRig, ASlideContinuesFromWhereAScriptLeftIt) {
  SceneObject& slide = game.object("/Backhoe/Slide0");
  slide.setLocalPosition({0, 1, -2.8f});
  hold(game, {'d', 'e'});
  game.frames(10, Dt);  // 0.5 m/s: 0.1 m in 10 frames
  EXPECT_TRUE(near(slide.localPosition(), {0, 1, -2.9f}, 1e-4f));
}

// ---------------------------------------------------------------------- the hydraulic sound

struct PitchCase {
  // A case covers two frames, because a release can be seen only against a key that was held in
  // the frame before.
  const char* name;
  std::vector<int> heldBefore;  // held during the first frame
  std::vector<int> pressNow;    // then held from the second frame
  std::vector<int> releaseNow;  // and let go for the second frame
  float pitchBefore;            // written on the emitter before the first frame
  float expected;               // after the second frame
};

class PitchRule : public RearRig, public ::testing::WithParamInterface<PitchCase> {};

TEST_P(PitchRule, TheLastPitchWriteOfTheFrameStands) {
  const PitchCase& c = GetParam();
  // A start value of 0.7 tells an untouched pitch from one that was reset to 1.
  rig().audioF->pitch = c.pitchBefore;
  for (int k : c.heldBefore) game.key(k, true);
  game.frames(1, Dt);
  for (int k : c.pressNow) game.key(k, true);
  for (int k : c.releaseNow) game.key(k, false);
  game.frames(1, Dt);
  EXPECT_FLOAT_EQ(pitch(), c.expected) << c.name;
}

// Motion writes 1.14, the release of a direction key writes 1, and the release of an enable key
// writes nothing. Parts are handled in a fixed order with the left leg before joint 1, so the
// later part's write remains when both write in one frame. Within one part the back key's release
// comes after the forward motion and wins as well. Reordering the parts changes which of these
// cases hold.
INSTANTIATE_TEST_SUITE_P(
    Cases, PitchRule,
    ::testing::Values(PitchCase{"a direction key alone changes nothing", {LegLFor}, {}, {}, 0.7f, 0.7f},
                      PitchCase{"releasing a direction key alone resets", {LegLFor}, {}, {LegLFor}, 0.7f, 1.0f},
                      PitchCase{"moving raises", {}, {LegLEnable, LegLFor}, {}, 1.0f, 1.14f},
                      PitchCase{
                          "enable let go first: stays raised", {LegLEnable, LegLFor}, {}, {LegLEnable}, 1.0f, 1.14f},
                      PitchCase{"a later part's release wins over an earlier part's motion",
                                {Joint1For},
                                {LegLEnable, LegLFor},
                                {Joint1For},
                                1.0f,
                                1.0f},
                      PitchCase{"a later part's motion wins over an earlier part's release",
                                {LegLFor},
                                {Joint1Enable, Joint1For},
                                {LegLFor},
                                1.0f,
                                1.14f},
                      PitchCase{"back released while forward moves the same part: reset",
                                {LegLEnable, LegLFor, LegLBack},
                                {},
                                {LegLBack},
                                1.0f,
                                1.0f}),
    [](const auto& test) { return caseName(test.param.name); });

TEST_F(RearRig, AfterEnableIsLetGoThePitchStaysUpUntilADirectionKeyIsReleased) {
  SceneObject& leg = game.object("/Backhoe/LegL");
  hold(game, {LegLEnable, LegLFor});
  game.frames(2, Dt);
  release(game, {LegLEnable});
  game.frames(1, Dt);
  // Taken after the frame in which the enable key was let go, so that the five frames that follow
  // can be compared with a leg already at rest.
  const Vec3 stopped = leg.localPosition();
  game.frames(5, Dt);
  EXPECT_EQ(leg.localPosition(), stopped);
  EXPECT_FLOAT_EQ(pitch(), 1.14f);
  release(game, {LegLFor});
  game.frames(1, Dt);
  EXPECT_FLOAT_EQ(pitch(), 1.0f);
  // Idling is expressed through the pitch alone; the sound itself keeps playing after the last key
  // is released.
  EXPECT_TRUE(rig().audioF->playing) << "the rig never stops its sound";
}

// ---------------------------------------------------------------------- scripted motion

TEST_F(RearRig, AScriptThatWritesTheStoredAnglesIsContinuedSmoothly) {
  SceneObject& stick = game.object("/Backhoe/Boom/Stick");
  // The tween turns the node without touching the rig's stored angle. Copying the final pose on
  // completion is what lets the next key step go on from 40 to 41.
  Tween::localRotate(stick, {40, 0, 0}, 0.2f).setEase(Ease::Linear).onComplete([&] {
    rig().myRotation_Arrow2 = stick.localEulerAngles();
  });
  // 0.2 s is 10 frames; the two extra ones make sure that the tween has ended and its callback has
  // run before a key is pressed.
  game.frames(12, Dt);
  hold(game, {Joint2Enable, Joint2For});
  game.frames(1, Dt);
  EXPECT_NEAR(rig().myRotation_Arrow2.x, 41.0f, 1e-3f);
  EXPECT_NEAR(stick.localEulerAngles().x, 41.0f, 1e-3f);
}

// Without the copy on completion the stored angle is still 20. The first step makes it 21 and
// writes that to the node, which drops back from 40. Scripts that pose a joint have to update its
// stored angle too.
TEST_F(RearRig, AScriptThatLeavesTheStoredAnglesMakesTheJointJumpBack) {
  SceneObject& stick = game.object("/Backhoe/Boom/Stick");
  Tween::localRotate(stick, {40, 0, 0}, 0.2f).setEase(Ease::Linear);
  game.frames(12, Dt);
  hold(game, {Joint2Enable, Joint2For});
  game.frames(1, Dt);
  EXPECT_NEAR(stick.localEulerAngles().x, 21.0f, 1e-3f);
}

TEST_F(RearRig, CylindersFaceEachOtherInEveryFrameOfAScriptedTween) {
  SceneObject& cylinder = game.object("/Backhoe/CylinderF");
  SceneObject& rod = game.object("/Backhoe/Boom/RodF");
  SceneObject& link = game.object("/Backhoe/Boom/Stick/LinkC");
  const Quat linkBefore = link.localRotation();
  // The rod hangs on the boom and the cylinder does not, so the line between them changes in every
  // frame of the tween. The alignment has to use the pose the tween has just written; with the
  // previous one the halves would lag behind. The tween takes 25 of the 30 frames, and the rest
  // cover the boom at rest.
  Tween::localRotate(game.object("/Backhoe/Boom"), {30, 0, 0}, 0.5f).setEase(Ease::Linear);
  for (int frame = 0; frame < 30; ++frame) {
    game.frames(1, Dt);
    const Vec3 along = glm::normalize(rod.position() - cylinder.position());
    EXPECT_GT(glm::dot(cylinder.forward(), along), 0.99999f) << "frame " << frame;
    // The rod looks back along the same line, hence the negated direction.
    EXPECT_GT(glm::dot(rod.forward(), -along), 0.99999f) << "frame " << frame;
  }
  EXPECT_TRUE(sameRotation(link.localRotation(), linkBefore)) << "a pair with one half unset is skipped";
}

TEST(RearRigScene, AMissingPartIsSkippedWithOneLogLine) {
  // The scene names the keys by character code, 113 for 'q' and 97 for 'a', and leaves out the
  // leg's node and the sound. Holding both keys makes the rig attempt the step in all five frames.
  TestGame game{{registerVehicleComponents}};
  game.loadJson(R"({ "name": "Bare", "objects": [ { "name": "Rig", "components": [
      { "type": "RearArron", "KeyFOR_L": 113, "KeyAB_L": 97, "speed": 1 } ] } ] })");
  hold(game, {'a', 'q'});
  game.frames(5, Dt);
  int legLines = 0;
  // Counting exact matches shows that the message does not repeat with each attempt; for audioF
  // below, only its presence is checked.
  for (const std::string& line : game.log()) legLines += line == "RearArron: targetA_L is not set on /Rig";
  EXPECT_EQ(legLines, 1);
  EXPECT_TRUE(game.logged("RearArron: audioF is not set on /Rig"));
}

}  // namespace

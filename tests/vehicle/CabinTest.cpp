// The cab's doors and windows, the hinged attachment and the arm pose switch.
#include "VehicleTestSupport.h"
#include "platform/AudioSource.h"
#include "platform/EventList.h"
#include "platform/SceneObject.h"
#include "vehicle/Cabin.h"
#include "vehicle/RearArron.h"
#include "vehicle/Ticks.h"
#include "vehicle/updateHand.h"

using namespace vehicle_test;

namespace {

constexpr int LeftDoorKey = '1', RightDoorKey = '2', LeftWindowKey = '3';
constexpr float Dt = 0.02f;

// Angle of the turn from a to b, from 0 to 180 degrees. A quaternion and its negative are the same
// rotation, hence the absolute value. Rounding can push the dot product just above 1, where acos
// gives NaN, hence the cap. The dot product is the cosine of half the angle, hence the factor 2.
float degreesBetween(Quat a, Quat b) {
  const float d = std::min(1.0f, std::abs(glm::dot(glm::normalize(a), glm::normalize(b))));
  return glm::degrees(2.0f * std::acos(d));
}

class CabinParts : public ::testing::Test {
 protected:
  // One frame runs so that the cab has started and taken its targets; the door's rotation is kept
  // before any key is pressed.
  void SetUp() override {
    game.loadFile("vehicle/cabin.json");
    game.frames(1);
    leftStart = door().localRotation();
  }
  Cabin& cabin() { return game.component<Cabin>("/Cab"); }
  SceneObject& door() { return game.object("/Cab/DoorLeft"); }
  AudioSource& doorSound() { return *game.object("/Cab").getComponent<AudioSource>(); }
  // Multiplying on the right turns about the part's own up axis. On the left it would turn about
  // the parent's, which differs once the start rotation is tilted.
  Quat opened(Quat start, float degrees) { return start * glm::angleAxis(glm::radians(degrees), Vec3(0, 1, 0)); }

  TestGame game{{registerVehicleComponents}};
  Quat leftStart;
};

TEST_F(CabinParts, StartTakesTheCurrentRotationsAsTargetsAndAllPartsClosed) {
  EXPECT_TRUE(sameRotation(cabin().tRotationLeft_Door, leftStart));
  EXPECT_TRUE(sameRotation(cabin().tRotationRight_Door, game.object("/Cab/DoorRight").localRotation()));
  EXPECT_TRUE(cabin().a && cabin().b && cabin().c && cabin().d);
  EXPECT_EQ(cabin().sound_Door, &doorSound());
}

TEST_F(CabinParts, APressOpensAboutTheOwnUpAxisAndTheNextReturnsExactly) {
  game.tap(LeftDoorKey);
  EXPECT_FALSE(cabin().a);
  // The target jumps to the open pose with the press, while the door itself only eases towards it.
  EXPECT_TRUE(sameRotation(cabin().tRotationLeft_Door, opened(leftStart, 70)));
  // 3 s are 150 frames, each leaving 0.94 of the rest, so about 0.0001 of the turn remains.
  game.seconds(3.0, Dt);
  EXPECT_TRUE(sameRotation(door().localRotation(), opened(leftStart, 70), 1e-5f));
  game.tap(LeftDoorKey);
  EXPECT_TRUE(cabin().a);
  // The tolerance is much tighter than for the eased door: closing has to restore the stored
  // start, not add up rounding from a turn there and back.
  EXPECT_TRUE(sameRotation(cabin().tRotationLeft_Door, leftStart, 1e-7f));
  game.seconds(3.0, Dt);
  EXPECT_TRUE(sameRotation(door().localRotation(), leftStart, 1e-5f));
  EXPECT_EQ(doorSound().oneShots, 2);
  EXPECT_EQ(doorSound().lastOneShot.id, "door");
  EXPECT_FLOAT_EQ(doorSound().lastOneShotVolume, 0.7f);
}

TEST_F(CabinParts, EachPartHasItsOwnKeyAndFlag) {
  game.tap(RightDoorKey);
  game.tap(LeftWindowKey);
  EXPECT_TRUE(cabin().a);
  EXPECT_FALSE(cabin().b);
  EXPECT_FALSE(cabin().c);
  EXPECT_TRUE(cabin().d);
  // The right door starts already turned and tilted, and it opens the other way, by -70 degrees
  // about its own up axis.
  const Quat rightStart = Math::fromEuler({0, -10, 5});
  EXPECT_TRUE(sameRotation(cabin().tRotationRight_Door, opened(rightStart, -70)));
  EXPECT_TRUE(sameRotation(door().localRotation(), leftStart));
}

TEST_F(CabinParts, EachFrameCoversSmoothTimesTenTimesTheFrameTimeOfTheRest) {
  game.key(LeftDoorKey, true);
  game.frames(1, Dt);  // the press; this frame already eases by 0.06
  const Quat target = cabin().tRotationLeft_Door;
  const float after1 = degreesBetween(door().localRotation(), target);
  // The first frame covers 0.06 of the 70 degrees and leaves 65.8.
  EXPECT_NEAR(after1, 70.0f * 0.94f, 0.5f);
  game.key(LeftDoorKey, false);
  float rest = after1;
  // Together with the press frame these make 50 frames, one second; 0.94 to the power of 50 is
  // 0.045.
  for (int frame = 0; frame < 49; ++frame) {
    game.frames(1, Dt);
    const float now = degreesBetween(door().localRotation(), target);
    EXPECT_LT(now, rest) << "never overshoots, never stalls";
    rest = now;
  }
  EXPECT_NEAR(rest / 70.0f, 0.045f, 0.01f) << "about 95 % of the way after one second";
}

TEST_F(CabinParts, ALongFrameMovesThePartAllTheWay) {
  game.key(LeftDoorKey, true);
  // The share covered grows with the frame time: 0.06 at 0.02 s becomes 1.5 at 0.5 s. It has to be
  // capped at 1, or the door would swing past its target.
  game.frames(1, 0.5f);
  EXPECT_TRUE(sameRotation(door().localRotation(), opened(leftStart, 70), 1e-6f));
}

TEST_F(CabinParts, APressWhileEasingReversesFromWhereThePartIs) {
  game.tap(LeftDoorKey);
  game.frames(8, Dt);
  const float openedSoFar = degreesBetween(door().localRotation(), leftStart);
  ASSERT_GT(openedSoFar, 10.0f);
  game.key(LeftDoorKey, true);
  game.frames(1, Dt);
  const float afterPress = degreesBetween(door().localRotation(), leftStart);
  EXPECT_LT(afterPress, openedSoFar);
  // Closing starts from the current angle and covers about 6 % of it in this frame, so roughly
  // 0.94 of the opening is left.
  EXPECT_GT(afterPress, openedSoFar * 0.9f) << "no jump";
}

// ---------------------------------------------------------------------- hinged attachment

TEST_F(CabinParts, TheAttachmentStepsLikeAJointAndSoundsThroughTheRearRig) {
  Ticks& ticks = game.component<Ticks>("/Attachment");
  RearArron& rear = game.component<RearArron>("/Rear");
  EXPECT_TRUE(near(ticks.myRotation, {0, 0, 20}));
  hold(game, {'g', 't'});
  // From 20 degrees at 1 degree a frame the bound of 45 is reached after 25 frames; the other 5
  // check that it holds.
  game.frames(30, Dt);
  EXPECT_TRUE(near(ticks.myRotation, {0, 0, 45}));
  EXPECT_FLOAT_EQ(rear.audioF->pitch, 1.14f);
  hold(game, {'b'});
  // Two frames end at 44 and not 43: once there is room again, the forward step makes up for the
  // back step within the same frame.
  game.frames(2, Dt);
  EXPECT_TRUE(near(ticks.myRotation, {0, 0, 44})) << "at the upper bound with both held: one step below";
  release(game, {'t'});
  game.frames(1, Dt);
  EXPECT_FLOAT_EQ(rear.audioF->pitch, 1.14f) << "the back step still moves after forward's release";
  release(game, {'b'});
  game.frames(1, Dt);
  // The sound belongs to the rear rig although only the attachment moves, so it must fall back to
  // 1 when the attachment's last key is up.
  EXPECT_FLOAT_EQ(rear.audioF->pitch, 1.0f);
  SceneObject& cylinder = game.object("/Attachment/Cylinder");
  SceneObject& rod = game.object("/Attachment/Hook/Rod");
  // The cylinder has to keep pointing at the rod as the hook turns; this bound allows about a
  // quarter of a degree.
  EXPECT_GT(glm::dot(cylinder.forward(), glm::normalize(rod.position() - cylinder.position())), 0.99999f);
}

// ---------------------------------------------------------------------- arm pose switch

struct FlagCase {
  // One setting of the two flags, with the stored pose before a frame and the pose expected after
  // it.
  const char* name;
  bool zero, right;
  Vec3 storedBefore;
  Vec3 storedAfter;
};

class PoseSwitchFlags : public CabinParts, public ::testing::WithParamInterface<FlagCase> {};

TEST_P(PoseSwitchFlags, RewriteTheStoredPoseEveryFrame) {
  const FlagCase& c = GetParam();
  updateHand& hand = game.component<updateHand>("/PoseSwitch");
  RearArron& rear = game.component<RearArron>("/Rear");
  const Quat jointBefore = game.object("/Rear/Bucket").localRotation();
  hand.zero = c.zero;
  hand.right = c.right;
  for (int frame = 0; frame < 3; ++frame) {
    // Puts the old pose back before each frame, so a switch that wrote its pose only once would
    // fail from the second frame on.
    rear.myRotation_Arrow4 = c.storedBefore;
    game.frames(1, Dt);
    EXPECT_TRUE(near(rear.myRotation_Arrow4, c.storedAfter, 1e-5f)) << c.name << ", frame " << frame;
  }
  // No arm key is held, so the rig makes no step and the joint itself must not turn yet.
  EXPECT_TRUE(sameRotation(game.object("/Rear/Bucket").localRotation(), jointBefore))
      << "the joint takes the pose only at its next step";
  EXPECT_EQ(hand.zero, c.zero) << "the flags are never cleared";
}

// With both flags set the order shows in the result: zero first clears z, then right sets x and y
// and keeps that 0. The other way round y would end at 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, PoseSwitchFlags,
    ::testing::Values(FlagCase{"neither: untouched", false, false, {10, 20, 30}, {10, 20, 30}},
                      FlagCase{"zero", true, false, {10, 20, 30}, {170, 0, 0}},
                      FlagCase{"right keeps the stored z", false, true, {10, 20, 30}, {170, -76.77301f, 30}},
                      FlagCase{"both: right after zero", true, true, {10, 20, 30}, {170, -76.77301f, 0}}),
    [](const auto& test) { return caseName(test.param.name); });

TEST_F(CabinParts, WhileZeroIsSetTheJointNeverGetsMoreThanAStepFromThePose) {
  game.component<updateHand>("/PoseSwitch").zero = true;
  hold(game, {'j', 'u'});
  game.frames(1, Dt);  // the rig steps before the switch in a frame: this step still starts from 30
  for (int frame = 0; frame < 10; ++frame) {
    game.frames(1, Dt);
    // The switch puts the stored pose back after each step, so held keys get the joint 1 degree
    // away at most; the extra 0.001 is for rounding.
    EXPECT_LT(degreesBetween(game.object("/Rear/Bucket").localRotation(), Math::fromEuler({170, 0, 0})), 1.001f);
  }
}

TEST_F(CabinParts, SetPoseTurnsTheJointAtOnceAndPlayerStepsContinueFromIt) {
  // Unlike the flags, this call turns the joint itself at once, without a frame in between.
  game.component<updateHand>("/PoseSwitch").setmyRotation_Arrow4();
  EXPECT_TRUE(sameRotation(game.object("/Rear/Bucket").localRotation(), Math::fromEuler({170, 0, 0})));
  EXPECT_TRUE(near(game.component<RearArron>("/Rear").myRotation_Arrow4, {170, 0, 0}));
  hold(game, {'j', 'u'});
  game.frames(1, Dt);
  // The step adds 1 degree to the pose just set, so the stored angles and the joint must have been
  // changed together.
  EXPECT_TRUE(sameRotation(game.object("/Rear/Bucket").localRotation(), Math::fromEuler({171, 0, 0})));
}

TEST_F(CabinParts, PoseOperationsCanBeCalledFromSceneEvents) {
  EventList events;
  // The event names the operation as type and method. It runs inside invoke(), without a frame,
  // and keeps the stored z of 12.
  events.add(&game.object("/PoseSwitch"), "updateHand.angleRight");
  game.component<RearArron>("/Rear").myRotation_Arrow4 = {0, 0, 12};
  events.invoke();
  EXPECT_TRUE(near(game.component<RearArron>("/Rear").myRotation_Arrow4, {170, -76.77301f, 12}));
}

}  // namespace

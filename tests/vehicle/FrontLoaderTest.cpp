// The front loader (arm with a compensated plate), the front bucket and the front lift.
#include "VehicleTestSupport.h"
#include "platform/AudioSource.h"
#include "platform/SceneObject.h"
#include "vehicle/FrontArrow.h"
#include "vehicle/FrontBucket.h"
#include "vehicle/FrontLift.h"
#include "vehicle/RearArron.h"

using namespace vehicle_test;

namespace {

constexpr int ArmUp = 'o', ArmEnable = 'l', ArmDown = 'p';
constexpr int PlateFor = 273, PlateEnable = 32, PlateBack = 274;
// The angles and positions expected in this file are counted in steps of this length, so changing
// it shifts nearly all of them: 20 frames at 1 degree take the arm from 40 to 60.
constexpr float Dt = 0.02f;  // arm 1 degree per frame, plate 2 degrees per frame

class FrontLoader : public ::testing::Test {
 protected:
  // The single frame gives the components their start. The stored angles, the bounds and audioF
  // are filled by then, so a test may overwrite them without start undoing it.
  void SetUp() override {
    game.loadFile("vehicle/front_loader.json");
    game.frames(1);
  }
  FrontArrow& loader() { return game.component<FrontArrow>("/Loader"); }
  float loaderPitch() { return loader().audioF->pitch; }
  // The bucket and the lift are heard through the rear rig's emitter, so their tests read the
  // pitch here and not on the loader.
  float rearPitch() { return game.component<RearArron>("/Rear").audioF->pitch; }

  TestGame game{{registerVehicleComponents}};
};

TEST_F(FrontLoader, StartReadsThePartsSoundAndClearsTheSwitch) {
  EXPECT_FALSE(loader().specialbool);
  EXPECT_EQ(loader().audioF, game.object("/Loader").getComponent<AudioSource>());
  EXPECT_TRUE(near(loader().armRot, {40, 0, 0}));
  EXPECT_TRUE(near(loader().plateRot, {30, 0, 0}));
  EXPECT_TRUE(near(loader().DetRot, {15, 0, 0}));
}

// The step cases below rely on this order: 10 is the bound that stops lowering and 60 the one that
// stops raising.
TEST_F(FrontLoader, SwappedArmBoundsAreStoredInOrder) {
  EXPECT_FLOAT_EQ(loader().minArmAngle, 10.0f);
  EXPECT_FLOAT_EQ(loader().maxArmAngle, 60.0f);
}

// Whatever the arm gains, plate and linkage lose: 20 frames take the arm from 40 to 60, the plate
// from 30 to 10 and the linkage from 15 to -5. Lowering for the same 20 frames has to restore all
// three values.
TEST_F(FrontLoader, RaisingTheArmTurnsPlateAndLinkageBackByTheSameAngle) {
  hold(game, {ArmEnable, ArmUp});
  game.frames(20, Dt);
  EXPECT_TRUE(near(loader().armRot, {60, 0, 0}));
  EXPECT_TRUE(near(loader().plateRot, {10, 0, 0}));
  EXPECT_TRUE(near(loader().DetRot, {-5, 0, 0}));
  EXPECT_TRUE(near(game.object("/Loader/Arm").localEulerAngles(), {60, 0, 0}));
  // The node reports its angles in the range from 0 to 360, so the stored -5 reads back as 355.
  EXPECT_TRUE(near(game.object("/Loader/Det").localEulerAngles(), {355, 0, 0}));
  EXPECT_FLOAT_EQ(loaderPitch(), 1.14f);

  // The raise key has to go first, because raising takes precedence over lowering while both are
  // held.
  release(game, {ArmUp});
  hold(game, {ArmDown});
  game.frames(20, Dt);
  EXPECT_TRUE(near(loader().armRot, {40, 0, 0}));
  EXPECT_TRUE(near(loader().plateRot, {30, 0, 0}));
  EXPECT_TRUE(near(loader().DetRot, {15, 0, 0}));
}

struct ArmCase {
  const char* name;
  float armStart;
  std::vector<int> keys;
  // Expected armRot.x after each frame; the length of the list also decides how many frames the
  // case runs.
  std::vector<float> armEachFrame;
};

class ArmSteps : public FrontLoader, public ::testing::WithParamInterface<ArmCase> {};

TEST_P(ArmSteps, AStepThatWouldLeaveTheBoundsIsRefused) {
  const ArmCase& c = GetParam();
  // The start angle goes into the stored value, since the node is overwritten from it every frame.
  loader().armRot.x = c.armStart;
  for (int k : c.keys) game.key(k, true);
  for (size_t frame = 0; frame < c.armEachFrame.size(); ++frame) {
    game.frames(1, Dt);
    EXPECT_NEAR(loader().armRot.x, c.armEachFrame[frame], 1e-4f) << c.name << ", frame " << frame;
  }
}

// A step is refused whole, not clamped. From 58.5 the first raise gives 59.5, the next would give
// 60.5 and is dropped, so the arm rests half a degree short of 60. With both keys held at 59.5 the
// refused raise lets the lowering run to 58.5; the next raise fits again, and the arm swings
// between the two values.
INSTANTIATE_TEST_SUITE_P(
    Cases, ArmSteps,
    ::testing::Values(ArmCase{"raise up to the bound exactly", 58, {ArmEnable, ArmUp}, {59, 60, 60, 60}},
                      ArmCase{
                          "raise stops within a step of the bound", 58.5f, {ArmEnable, ArmUp}, {59.5f, 59.5f, 59.5f}},
                      ArmCase{"lower stops within a step of the bound", 11.5f, {ArmEnable, ArmDown}, {10.5f, 10.5f}},
                      ArmCase{"raise and lower held: raising wins", 30, {ArmEnable, ArmUp, ArmDown}, {31, 32, 33}},
                      ArmCase{"raise refused at the bound falls through to lowering",
                              59.5f,
                              {ArmEnable, ArmUp, ArmDown},
                              {58.5f, 59.5f, 58.5f}},
                      ArmCase{"no enable key: nothing", 30, {ArmUp}, {30, 30}}),
    [](const auto& test) { return caseName(test.param.name); });

struct PlateCase {
  const char* name;
  int armFramesDown;  // lowering the arm raises plateRot by a degree per frame from 30
  int plateKey;
  std::vector<float> plateEachFrame;
};

class PlateCompensation : public FrontLoader, public ::testing::WithParamInterface<PlateCase> {};

// Lowering the arm pushes the plate past its upper bound of 40 without a check: 11 frames bring it
// from 30 to 41, 15 frames to 45. The plate's own 2 degree step is accepted if its result lies
// within the bounds. From 41 a back step lands on 39, but from 45 it would reach 43 and is
// refused, so the plate is stuck there until the arm moves it.
TEST_P(PlateCompensation, CarriesThePlateBeyondItsBoundsWhereItsOwnStepsAreRefused) {
  const PlateCase& c = GetParam();
  hold(game, {ArmEnable, ArmDown});
  game.frames(c.armFramesDown, Dt);
  // With the arm keys still down the compensation would go on shifting the plate and blur the
  // effect of its own steps.
  release(game, {ArmEnable, ArmDown});
  hold(game, {PlateEnable, c.plateKey});
  for (size_t frame = 0; frame < c.plateEachFrame.size(); ++frame) {
    game.frames(1, Dt);
    EXPECT_NEAR(loader().plateRot.x, c.plateEachFrame[frame], 1e-3f) << c.name << ", frame " << frame;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlateCompensation,
    ::testing::Values(PlateCase{"inside: tilts forward to the bound", 0, PlateFor, {32, 34, 36, 38, 40, 40}},
                      PlateCase{"just beyond the top: forward refused", 11, PlateFor, {41, 41}},
                      PlateCase{"just beyond the top: one back step lands inside", 11, PlateBack, {39, 37}},
                      PlateCase{"far beyond the top: back refused too", 15, PlateBack, {45, 45}}),
    [](const auto& test) { return caseName(test.param.name); });

TEST_F(FrontLoader, ADirectionKeyReleasedInTheFrameOfAMotionResetsThePitch) {
  hold(game, {PlateFor});
  // This frame registers the plate key as held, so that letting it go counts as a release in the
  // next one. Without the plate's enable key nothing moves yet.
  game.frames(1, Dt);
  hold(game, {ArmEnable, ArmUp});
  release(game, {PlateFor});
  game.frames(1, Dt);
  // The arm did move in this frame, from 40 to 41, so the pitch of 1 below comes from the release
  // overriding the motion's 1.14. One frame later there is no release and the raised pitch stands.
  EXPECT_NEAR(loader().armRot.x, 41.0f, 1e-4f);
  EXPECT_FLOAT_EQ(loaderPitch(), 1.0f);
  game.frames(1, Dt);
  EXPECT_FLOAT_EQ(loaderPitch(), 1.14f);
}

TEST_F(FrontLoader, OtherMotionOfThePartsLastsOnlyWhileTheSwitchIsSet) {
  SceneObject& arm = game.object("/Loader/Arm");
  arm.setLocalEulerAngles({5, 0, 0});
  game.frames(1, Dt);
  EXPECT_TRUE(near(arm.localEulerAngles(), {40, 0, 0})) << "the stored angle is written every frame";

  loader().specialbool = true;
  // With the switch set the loader must leave this 5 alone, although the same write was replaced
  // by 40 in the frame before.
  arm.setLocalEulerAngles({5, 0, 0});
  hold(game, {ArmEnable, ArmUp});
  game.frames(3, Dt);
  EXPECT_TRUE(near(arm.localEulerAngles(), {5, 0, 0}));
  EXPECT_FLOAT_EQ(loader().armRot.x, 40.0f) << "input is ignored";
  SceneObject& cylinder = game.object("/Loader/CylinderT");
  SceneObject& rod = game.object("/Loader/Arm/RodT");
  // Both vectors have length one, so the dot product is the cosine of the angle between them;
  // 0.99999 allows about a quarter of a degree.
  EXPECT_GT(glm::dot(cylinder.forward(), glm::normalize(rod.position() - cylinder.position())), 0.99999f)
      << "the cylinders still follow";

  loader().specialbool = false;
  // If the raise key stayed down, the first frame after the switch is cleared would step the arm
  // to 41 instead of showing the stored 40.
  release(game, {ArmUp});
  game.frames(1, Dt);
  EXPECT_TRUE(near(arm.localEulerAngles(), {40, 0, 0}));
}

// ---------------------------------------------------------------------- front bucket

constexpr int BucketFor = 'i', BucketEnable = 'k', BucketBack = 'm';

// Unlike the loader arm, the bucket runs both directions in one frame and clamps after each step.
// From 60 the forward step is held at 60 and the back step gives 59; the next frame goes 59, 60,
// 59 again.
TEST_F(FrontLoader, TheBucketAtItsUpperBoundWithAllKeysHeldEndsEachFrameOneStepBelow) {
  FrontBucket& bucket = game.component<FrontBucket>("/Bucket");
  EXPECT_TRUE(near(bucket.myRotation, {30, 0, 0}));
  bucket.myRotation.x = 60;
  hold(game, {BucketEnable, BucketFor, BucketBack});
  for (int frame = 0; frame < 3; ++frame) {
    game.frames(1, Dt);
    EXPECT_NEAR(bucket.myRotation.x, 59.0f, 1e-4f);
  }
  EXPECT_NEAR(game.object("/Bucket/Hinge").localEulerAngles().x, 59.0f, 1e-3f);
  EXPECT_FLOAT_EQ(rearPitch(), 1.14f) << "it sounds through the rear rig";
  // Forward is still held and keeps the bucket moving, yet the release of the back key is handled
  // after that motion and sets the pitch back to 1.
  release(game, {BucketBack});
  game.frames(1, Dt);
  EXPECT_FLOAT_EQ(rearPitch(), 1.0f);
  SceneObject& cylinder = game.object("/Bucket/Cylinder");
  SceneObject& rod = game.object("/Bucket/Hinge/Rod");
  EXPECT_GT(glm::dot(cylinder.forward(), glm::normalize(rod.position() - cylinder.position())), 0.99999f);
}

// The key numbers in the scene are the character codes of 'i' and 'k', matching the constants held
// below. A speed of 50 for 0.02 s gives 1 degree per frame, hence 5 degrees after five frames.
TEST(FrontBucketScene, WithoutARearRigItStillMovesAndLogsOnce) {
  TestGame game{{registerVehicleComponents}};
  game.loadJson(R"({ "name": "Bare", "objects": [
      { "name": "Bucket", "components": [ { "type": "FrontBucket", "KeyFOR": 105, "KeyAB": 107, "speed": 50,
        "minValue": 0, "maxValue": 90, "target": "/Hinge" } ] },
      { "name": "Hinge" } ] })");
  hold(game, {BucketEnable, BucketFor});
  game.frames(5, Dt);
  EXPECT_NEAR(game.component<FrontBucket>("/Bucket").myRotation.x, 5.0f, 1e-4f);
  int lines = 0;
  // The comparison adds 1 for an exact match, so the sum shows that five moving frames without an
  // emitter produced one message.
  for (const std::string& line : game.log()) lines += line == "FrontBucket: soundT is not set on /Bucket";
  EXPECT_EQ(lines, 1);
}

// ---------------------------------------------------------------------- front lift

TEST_F(FrontLoader, LiftPartsNeverPassTheirEndPositions) {
  SceneObject& left = game.object("/Lift/Left");
  SceneObject& right = game.object("/Lift/Right");
  hold(game, {'2', '1', '5', '4'});
  game.frames(10, Dt);
  EXPECT_TRUE(near(left.localPosition(), {-1, 0.2f, 0}, 1e-5f));
  EXPECT_FLOAT_EQ(rearPitch(), 1.14f);
  // The left part has 0.1 left to go at 0.02 per frame, so most of these 20 frames press against
  // the end. The exact comparison below demands that it lands on the end position itself.
  game.frames(20, Dt);
  EXPECT_EQ(left.localPosition(), Vec3(-1, 0.3f, 0));
  EXPECT_EQ(right.localPosition(), Vec3(1, 0.3f, 0));
  release(game, {'1', '4'});
  hold(game, {'3'});
  // The right part's '5' is still held here, but without a direction key it stays at its upper end
  // while the left one goes down.
  game.frames(40, Dt);
  EXPECT_EQ(left.localPosition(), Vec3(-1, 0, 0));
  EXPECT_EQ(right.localPosition(), Vec3(1, 0.3f, 0));
}

TEST_F(FrontLoader, TheRightPartIsHandledAfterTheLeft) {
  // The right part's direction key needs one frame as held before its release can be noticed. In
  // the second frame the left part raises the pitch first and the release then resets it.
  hold(game, {'4'});
  game.frames(1, Dt);
  hold(game, {'2', '1'});
  release(game, {'4'});
  game.frames(1, Dt);
  EXPECT_FLOAT_EQ(rearPitch(), 1.0f) << "the right part's release comes last";
}

}  // namespace

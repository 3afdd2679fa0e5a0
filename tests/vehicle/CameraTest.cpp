// The orbit camera (look, pitch limits, zoom, orbit lock), the turntable and the marker.
#include "VehicleTestSupport.h"
#include "platform/PrefsStore.h"
#include "platform/SceneObject.h"
#include "vehicle/CameraOrbitEx.h"
#include "vehicle/Ponit.h"
#include "vehicle/Rotate.h"

using namespace vehicle_test;

namespace {

// Checks the orbit camera's arithmetic one frame at a time, then the turntable and the marker that
// share its scene. Input is set as axis or key values on the game, frames are run, and the
// component's yaw, pitch, distance and speeds are compared with the placed camera. An axis keeps
// its value from frame to frame until it is set to nullopt, so a case that wants a single frame of
// input must release it. Most expected values rest on the full look speed, which is stored before
// the scene loads.
constexpr int OrbitLock = 303;

struct ClampCase {
  const char* name;
  float angle, min, max, expected;
};

class ClampAngle : public ::testing::TestWithParam<ClampCase> {};

// The function is static and needs no scene. It takes off or adds a single turn of 360 degrees and
// then clamps, so its result can still lie outside one turn when the limits allow it.
TEST_P(ClampAngle, BringsBackOneTurnThenClamps) {
  const ClampCase& c = GetParam();
  EXPECT_FLOAT_EQ(CameraOrbitEx::ClampAngle(c.angle, c.min, c.max), c.expected) << c.name;
}

// Some limits are wider than a real pitch range so that the clamp does not hide the first stage:
// 800 - 360 = 440 shows under a maximum of 900, and -360 stays as it is under a minimum of -400.
// With -400 the turn gives -40, which the clamp then lifts to -30.
INSTANTIATE_TEST_SUITE_P(Cases, ClampAngle,
                         ::testing::Values(ClampCase{"below -360 plus a turn then clamped", -400, -30, 85, -30},
                                           ClampCase{"above 360 minus a turn", 370, -30, 85, 10},
                                           ClampCase{"exactly -360 is not brought back", -360, -400, 85, -360},
                                           ClampCase{"only one turn comes off", 800, -30, 900, 440},
                                           ClampCase{"too high", 100, -30, 85, 85},
                                           ClampCase{"too low", -50, -30, 85, -30},
                                           ClampCase{"inside", 12.5f, -30, 85, 12.5f}),
                         [](const auto& test) { return caseName(test.param.name); });

class Orbit : public ::testing::Test {
 protected:
  void SetUp() override {
    // Must come before the load. Without a stored value the camera turns at a third of this speed
    // and the expected angles would not hold.
    PrefsStore::setFloat("CameraSensitivity", 1.0f);  // the full look speed the cases are written for
    game.loadFile("vehicle/camera.json");
    game.frames(1);
  }
  CameraOrbitEx& orbit() { return game.component<CameraOrbitEx>("/Camera"); }
  SceneObject& camera() { return game.object("/Camera"); }
  Vec3 target() { return game.object("/Car").position(); }

  TestGame game{{registerVehicleComponents}};
};

TEST_F(Orbit, WithoutInputItSitsBehindTheTargetLookingAlongWorldForward) {
  EXPECT_TRUE(near(camera().position(), target() + Vec3(0, 0, -6)));
  EXPECT_TRUE(near(camera().forward(), {0, 0, 1}));
}

// A frame of 0.1 s is five times the usual 0.02 s. Scaling by the frame time would give 10 degrees
// where 2 are expected. The second frame has no input and shows that the yaw holds.
TEST_F(Orbit, TheLookAxesTurnPerFrameNotPerSecond) {
  game.axis("Mouse X", 1.0f);
  game.frames(1, 0.1f);
  game.axis("Mouse X", std::nullopt);
  game.frames(1, 0.1f);
  EXPECT_FLOAT_EQ(orbit().x, 2.0f);  // 1 x 100 x 0.02, whatever the frame time
  const Quat r = Math::fromEuler({0, 2, 0});
  EXPECT_TRUE(sameRotation(camera().rotation(), r));
  // The offset of 6 units behind is turned by the yaw first and only then moved to the target, so
  // the camera circles the target and not the world origin.
  EXPECT_TRUE(near(camera().position(), r * Vec3(0, 0, -6) + target()));
}

struct PitchCase {
  const char* name;
  float mouseY;
  float expected;
};

// Orbit already derives from the GoogleTest base class, so only the parameter interface is added;
// TestWithParam would bring that base in a second time.
class PitchLimit : public Orbit, public ::testing::WithParamInterface<PitchCase> {};

TEST_P(PitchLimit, KeepsThePitchBetweenItsLimits) {
  const PitchCase& c = GetParam();
  // Replaces the scene's speed. One axis unit is now 120 x 0.02 = 2.4 degrees with the sign
  // reversed, so -10 raises the pitch by 24, and the other cases divide by 2.4 to aim at 100 and
  // -50.
  orbit().ySpeed = 120;
  game.axis("Mouse Y", c.mouseY);
  game.frames(1);
  EXPECT_FLOAT_EQ(orbit().y, c.expected) << c.name;
  EXPECT_TRUE(sameRotation(camera().rotation(), Math::fromEuler({c.expected, 0, 0})));
}

INSTANTIATE_TEST_SUITE_P(Cases, PitchLimit,
                         ::testing::Values(PitchCase{"down the axis raises the pitch", -10, 24},
                                           PitchCase{"to 100 stops at 85", -100.0f / 2.4f, 85},
                                           PitchCase{"to -50 stops at -30", 50.0f / 2.4f, -30}),
                         [](const auto& test) { return caseName(test.param.name); });

TEST_F(Orbit, ZoomEasesTowardsTheWheelWithinItsLimits) {
  // The camera is placed before the frame's zoom: it shows the distance of the frame before.
  game.axis("Mouse ScrollWheel", 0.1f);  // one notch in: a unit closer
  game.frames(1);
  game.axis("Mouse ScrollWheel", std::nullopt);
  // The target moves by the full unit at once, from 6 to 5, while the distance follows it over the
  // next frames.
  EXPECT_FLOAT_EQ(orbit().zoomTarget(), 5.0f);
  EXPECT_GT(orbit().distance, 5.0f) << "eased, not jumped";
  game.seconds(1.0);
  EXPECT_NEAR(orbit().distance, 5.0f, 1e-3f);
  EXPECT_TRUE(near(camera().position(), target() + Vec3(0, 0, -5)));
  // This asks for far more than the remaining range and stays set for the whole second, so the
  // target is pushed against its limit in every frame.
  game.axis("Mouse ScrollWheel", 5.0f);
  game.seconds(1.0);
  EXPECT_FLOAT_EQ(orbit().distance, orbit().minDistance) << "never onto or past the target";
  game.axis("Mouse ScrollWheel", -50.0f);
  game.seconds(2.0);
  EXPECT_FLOAT_EQ(orbit().distance, orbit().maxDistance);
}

TEST_F(Orbit, RightShiftFreezesOrbitingAndItsReleaseRestoresTheDefaults) {
  game.key(OrbitLock, true);
  // Lets the lock zero both speeds before any look input arrives.
  game.frames(1);
  EXPECT_EQ(orbit().xSpeed, 0.0f);
  EXPECT_EQ(orbit().ySpeed, 0.0f);
  game.axis("Mouse X", 1.0f);
  game.axis("Mouse Y", 1.0f);
  game.frames(5);
  EXPECT_EQ(orbit().x, 0.0f);
  EXPECT_EQ(orbit().y, 0.0f);
  game.axis("Mouse X", std::nullopt);
  game.axis("Mouse Y", std::nullopt);
  game.key(OrbitLock, false);
  game.frames(1);
  // After a lock this scene's camera therefore turns 2.5 times as fast sideways as before, 250
  // against 100.
  EXPECT_EQ(orbit().xSpeed, 250.0f) << "the constructor's values, not the scene's 100";
  EXPECT_EQ(orbit().ySpeed, 120.0f);
}

TEST_F(Orbit, WithoutATargetTheCameraStaysButZoomAndLockStillWork) {
  CameraOrbitEx& loose = game.component<CameraOrbitEx>("/LooseCamera");
  game.axis("Mouse X", 1.0f);
  game.axis("Mouse ScrollWheel", 1.0f);
  game.key(OrbitLock, true);
  game.frames(2);
  EXPECT_TRUE(near(game.object("/LooseCamera").position(), {1, 2, 3}));
  EXPECT_EQ(loose.x, 0.0f);
  // A full axis unit asks for ten units of zoom from a distance of 6, so the target is held at the
  // near limit.
  EXPECT_FLOAT_EQ(loose.zoomTarget(), loose.minDistance);
  EXPECT_LT(loose.distance, 6.0f);
  EXPECT_EQ(loose.xSpeed, 0.0f);
}

TEST_F(Orbit, TheTurntableTurns100DegreesASecondAboutTheWorldVertical) {
  SceneObject& table = game.object("/Turntable");
  Rotate& rotate = game.component<Rotate>("/Turntable");
  const float start = rotate.angle.y;  // 30 plus the first frame's turn
  game.frames(1, 1.0f / 60.0f);
  EXPECT_NEAR(rotate.angle.y - start, 100.0f / 60.0f, 1e-4f);
  game.frames(59, 1.0f / 60.0f);
  // One frame and then 59 more make 60 frames of 1/60 s, a full second. The tolerance is wider
  // than above because the rounding of 60 additions builds up.
  EXPECT_NEAR(rotate.angle.y - start, 100.0f, 1e-2f);
  game.seconds(4.0, 0.02f);
  // The angle starts at 30 and turns for about five seconds, which takes it past 500 degrees. The
  // rotation check below compares orientations, so the extra turn does not matter there.
  EXPECT_GT(rotate.angle.y, 360.0f) << "not wrapped";
  EXPECT_TRUE(sameRotation(table.rotation(), Math::fromEuler(rotate.angle)));
}

TEST_F(Orbit, TheMarkerIsClearedAtStart) { EXPECT_FALSE(game.component<Ponit>("/Marker").Assigned); }

}  // namespace

// The recommended 8 t backhoe (tests/fixtures/vehicle/backhoe_drive.json) driven by the
// controller on the real physics wheels: top speed, stopping, turning, slopes, the handbrake
// and the wheel models on the ground.
#include <cmath>

#include "VehicleTestSupport.h"
#include "engine/physics/PhysicsModule.h"
#include "platform/Rigidbody.h"
#include "platform/SceneObject.h"
#include "platform/WheelCollider.h"
#include "vehicle/CarControllerEX.h"

using namespace vehicle_test;

namespace {

constexpr int Throttle = 'w';  // ramps the "Vertical" axis like a player's key or pedal button
constexpr int Handbrake = 304;

struct DriveGame {
  TestGame game{{registerVehicleComponents}};
  physics::PhysicsModule physics;  // joins the game's engine

  // Loads the backhoe; the ground tilts uphill towards +Z (the backhoe faces uphill).
  explicit DriveGame(float slopeDegrees = 0.0f) {
    game.loadFile("vehicle/backhoe_drive.json");
    if (slopeDegrees != 0.0f) game.object("/Ground").setLocalEulerAngles({-slopeDegrees, 0, 0});
    game.seconds(3.0);  // settle on the springs
  }
  SceneObject& backhoe() { return game.object("/Backhoe"); }
  CarControllerEX& car() { return game.component<CarControllerEX>("/Backhoe"); }
  Rigidbody& body() { return game.component<Rigidbody>("/Backhoe"); }
  float speed() { return glm::dot(body().velocity(), backhoe().forward()); }
  // Runs frames until the backhoe is all but still; returns the seconds taken, or -1.
  double secondsToStop(double limit) {
    for (int i = 1; i <= std::lround(limit / 0.02); ++i) {
      game.frames(1);
      if (std::abs(speed()) < 0.05f) return i * 0.02;
    }
    return -1;
  }
  // How far it moves in s seconds of game time.
  float drift(double s) {
    const Vec3 from = backhoe().position();
    game.seconds(s);
    return glm::length(backhoe().position() - from);
  }
};

TEST(DriveFeel, FullThrottleReachesAboutTwentySixKilometresAnHour) {
  DriveGame d;
  d.game.key(Throttle, true);
  double toFive = -1;
  for (int i = 1; i <= 750; ++i) {  // 15 s
    d.game.frames(1);
    if (toFive < 0 && d.speed() >= 5.0f) toFive = i * 0.02;
  }
  EXPECT_GT(toFive, 2.0) << "an 8 t machine does not leap";
  EXPECT_LT(toFive, 5.0);
  EXPECT_GT(d.speed(), 6.5f);
  EXPECT_LT(d.speed(), 8.0f);
  const float settled = d.speed();
  d.game.seconds(5.0);
  EXPECT_NEAR(d.speed(), settled, 0.1f) << "a top speed, not endless acceleration";
}

TEST(DriveFeel, LettingGoStopsWithinAFewMetresAndHolds) {
  DriveGame d;
  d.game.key(Throttle, true);
  d.game.seconds(10.0);
  d.game.key(Throttle, false);
  const Vec3 from = d.backhoe().position();
  const double t = d.secondsToStop(6.0);
  EXPECT_GT(t, 0.0);
  EXPECT_LT(t, 3.0);
  EXPECT_LT(glm::length(d.backhoe().position() - from), 10.0f);
  d.game.seconds(1.0);
  EXPECT_LT(d.drift(5.0), 0.01f);
}

TEST(DriveFeel, AThrottleThatDropsStraightToZeroStillStops) {
  // A touch stick or a replayed input can jump from full throttle to 0 in one step; the motor
  // torque then stays at its last value, so the zero-throttle brake must be the larger.
  DriveGame d;
  d.game.axis("Vertical", 1.0f);
  d.game.seconds(10.0);
  d.game.axis("Vertical", 0.0f);
  EXPECT_FLOAT_EQ(d.game.component<WheelCollider>("/Backhoe/WheelRL").motorTorque, 6500.0f);
  const double t = d.secondsToStop(12.0);
  EXPECT_GT(t, 0.0);
  EXPECT_LT(t, 8.0);
}

TEST(DriveFeel, TurnsAtWalkingPaceOnATightCircleWithoutTipping) {
  DriveGame d;
  d.game.axis("Vertical", 0.25f);
  d.game.axis("Horizontal", 1.0f);
  float lowestUp = 1.0f, turned = 0.0f, previousYaw = 0.0f;
  Vec3 lowest{1e9f}, highest{-1e9f};
  for (int i = 0; i < 1500; ++i) {  // 30 s
    d.game.frames(1);
    const Vec3 f = d.backhoe().forward();
    const float yaw = glm::degrees(std::atan2(f.x, f.z));
    float step = yaw - previousYaw;
    if (step > 180) step -= 360;
    if (step < -180) step += 360;
    turned += step;
    previousYaw = yaw;
    lowestUp = std::min(lowestUp, d.backhoe().up().y);
    if (i > 750) {
      lowest = glm::min(lowest, d.backhoe().position());
      highest = glm::max(highest, d.backhoe().position());
    }
  }
  EXPECT_GT(d.speed(), 0.8f);
  EXPECT_LT(d.speed(), 2.0f) << "walking pace";
  EXPECT_GT(turned, 360.0f) << "a right turn, more than a full circle";
  EXPECT_GT(lowestUp, 0.995f) << "no tipping";
  const float diameter = highest.x - lowest.x;
  EXPECT_GT(diameter, 6.0f);
  EXPECT_LT(diameter, 12.0f) << "about a 4 m turning radius at 30 degrees of lock";
}

TEST(DriveFeel, FullLockAtTopSpeedSlidesWideButStaysOnItsWheels) {
  DriveGame d;
  d.game.key(Throttle, true);
  d.game.seconds(8.0);
  d.game.axis("Horizontal", 1.0f);
  float lowestUp = 1.0f;
  for (int i = 0; i < 500; ++i) {
    d.game.frames(1);
    lowestUp = std::min(lowestUp, d.backhoe().up().y);
  }
  EXPECT_GT(lowestUp, 0.98f);
}

class DriveSlopeHold : public ::testing::TestWithParam<float> {};

TEST_P(DriveSlopeHold, ZeroThrottleHoldsTheMachineOnASlope) {
  DriveGame d(GetParam());
  EXPECT_LT(d.drift(5.0), 0.01f) << GetParam() << " degrees";
  d.car().braking_on_the_go = 980;  // the controller's own default holds a standing machine as well
  EXPECT_LT(d.drift(5.0), 0.01f) << GetParam() << " degrees, 980";
}

INSTANTIATE_TEST_SUITE_P(Slopes, DriveSlopeHold, ::testing::Values(5.0f, 10.0f, 15.0f, 20.0f),
                         [](const auto& test) { return std::to_string(int(test.param)) + "degrees"; });

TEST(DriveFeel, ClimbsATenDegreeSlopeAtAWalk) {
  DriveGame d(10.0f);
  d.game.key(Throttle, true);
  d.game.seconds(10.0);
  EXPECT_GT(d.speed(), 1.5f);
  d.game.key(Throttle, false);
  EXPECT_GT(d.secondsToStop(3.0), 0.0);
  d.game.seconds(1.0);
  EXPECT_LT(d.drift(5.0), 0.01f) << "does not roll back";
}

TEST(DriveFeel, TheHandbrakeStopsItEvenWithThrottleHeld) {
  DriveGame d;
  d.game.key(Throttle, true);
  d.game.seconds(6.0);
  d.game.key(Handbrake, true);
  const double t = d.secondsToStop(5.0);
  EXPECT_GT(t, 0.0);
  EXPECT_LT(t, 3.0);
  EXPECT_FLOAT_EQ(d.game.component<WheelCollider>("/Backhoe/WheelRR").brakeTorque, 9000.0f);
}

TEST(DriveFeel, WheelModelsSitOnTheGroundAndRollWithTheWheels) {
  DriveGame d;
  for (const CarControllerEX::WheelData& w : d.car().wheels) {
    WheelCollider::Hit hit;
    ASSERT_TRUE(w.col->getGroundHit(hit));
    const float above = glm::dot(w.wheelTransform->position() - hit.point, d.backhoe().up());
    EXPECT_NEAR(above, 0.6f, 1e-3f) << w.wheelTransform->name() << " sits wheelRadius above its contact";
  }
  d.game.key(Throttle, true);
  d.game.seconds(4.0);
  const CarControllerEX::WheelData& rear = d.car().wheels[2];
  const float rolling = d.speed() / (2 * glm::pi<float>() * 0.6f) * 60.0f;
  EXPECT_NEAR(rear.col->rpm, rolling, rolling * 0.05f);
  const float before = rear.rotation;
  const float rpm = rear.col->rpm;  // the step spins the model by the rpm it finds
  d.game.frames(1);
  EXPECT_NEAR(Math::wrap360(rear.rotation - before), rpm * 6.0f * 0.02f, 1e-3f);
}

TEST(DriveFeel, LiftedOffTheGroundTheModelsHangBelowTheirStartHeight) {
  DriveGame d;
  d.body().setConstraints(Rigidbody::FreezeAll);
  d.backhoe().setPosition(d.backhoe().position() + Vec3(0, 3, 0));
  d.game.frames(2);
  for (const CarControllerEX::WheelData& w : d.car().wheels) {
    WheelCollider::Hit hit;
    EXPECT_FALSE(w.col->getGroundHit(hit));
    EXPECT_NEAR(w.wheelTransform->localPosition().y, w.wheelStartPos.y - 0.1f, 1e-5f);
  }
}

}  // namespace

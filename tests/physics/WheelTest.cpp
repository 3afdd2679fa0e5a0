// The raycast wheels carrying an 8 t vehicle: rest, drive, steer, brake, hold on a slope.
#include <gtest/gtest.h>

#include <cmath>

#include "TestVehicle.h"

using namespace physics;
using physics::test::TestVehicle;

namespace {

Pose at(Vec3 p, Quat q = Quat(1, 0, 0, 0)) { return Pose{p, q}; }

// A flat floor, or one tilted about X by `slopeDegrees` (uphill towards +Z).
void floor(PhysicsWorld& w, float slopeDegrees = 0.0f) {
  // A positive turn about X lowers the +Z side, hence the minus sign to make +Z uphill.
  const Quat tilt = glm::angleAxis(glm::radians(-slopeDegrees), Vec3(1, 0, 0));
  // The box is 2 m thick and its centre lies 1 m below the origin along the tilted normal, so the
  // top face passes through the world's origin at any slope.
  w.createCollider(ShapeDesc::box({200, 2, 200}), {}, at(tilt * Vec3(0, -1, 0), tilt));
}

void run(PhysicsWorld& w, int steps) {
  // A step is 0.02 s, so 50 steps are one second.
  for (int i = 0; i < steps; ++i) w.step();
}

float yawDegrees(const PhysicsBody* b) {
  // The rotated +Z axis is the vehicle's forward. The angle is positive towards +X and stays
  // within -180 to 180, so a right turn of more than half a circle would read as negative.
  const Vec3 f = b->pose().rotation * Vec3(0, 0, 1);
  return glm::degrees(std::atan2(f.x, f.z));
}

}  // namespace

TEST(RaycastWheel, VehicleSettlesOnItsSpringsWithoutJitter) {
  PhysicsWorld w;
  floor(w);
  // The start is higher than the 1.1 m used in the driving tests, so the vehicle drops onto its
  // springs and they have a real bounce to damp.
  TestVehicle v(w, at({0, 1.5f, 0}));
  v.drive(0, 980, 0);
  run(w, 150);
  const Vec3 settled = v.body->pose().position;
  run(w, 100);
  EXPECT_LT(glm::length(v.body->pose().position - settled), 1e-3f);
  EXPECT_GT(settled.y, 0.8f);  // carried by the wheels, chassis off the floor
  for (RaycastWheel* wh : v.rear) {
    ASSERT_TRUE(wh->isGrounded());
    EXPECT_NEAR(wh->contact().point.y, 0.0f, 5e-3f);
    EXPECT_NEAR(wh->contact().normal.y, 1.0f, 1e-4f);
    // A quarter of the weight is 8000 * 9.81 / 4 = 19620 N. The tolerance of 20 percent, about
    // 3900 N, allows for axles that don't carry equal shares.
    EXPECT_NEAR(wh->contact().force, 8000 * 9.81f / 4, 8000 * 9.81f / 4 * 0.2f);
    EXPECT_NEAR(wh->worldPose().position.y, 0.5f, 0.01f);  // wheel centre one radius up
  }
}

TEST(RaycastWheel, MotorTorqueAcceleratesAndRpmFollowsTheGround) {
  PhysicsWorld w;
  floor(w);
  TestVehicle v(w, at({0, 1.1f, 0}));
  run(w, 50);
  v.drive(900, 0, 0);
  run(w, 250);  // 5 s
  EXPECT_GT(v.speed(), 1.0f);
  EXPECT_GT(v.body->pose().position.z, 2.0f);
  EXPECT_NEAR(std::abs(v.body->pose().position.x), 0.0f, 0.05f);
  // Rolling without slip, a wheel of 0.5 m radius covers 3.14 m a turn, so 3 m/s is about 57 rpm.
  // Both axles are held to this within 5 percent.
  const float expectedRpm = v.speed() / (2 * 3.14159265f * 0.5f) * 60.0f;
  for (RaycastWheel* wh : v.rear) EXPECT_NEAR(wh->rpm(), expectedRpm, expectedRpm * 0.05f);
  for (RaycastWheel* wh : v.front) EXPECT_NEAR(wh->rpm(), expectedRpm, expectedRpm * 0.05f);
}

TEST(RaycastWheel, SteeringTurnsTheVehicleRight) {
  PhysicsWorld w;
  floor(w);
  TestVehicle v(w, at({0, 1.1f, 0}));
  run(w, 50);
  v.drive(900, 0, 25);
  run(w, 400);
  EXPECT_GT(yawDegrees(v.body), 20.0f);
  EXPECT_GT(v.body->pose().position.x, 0.5f);
  const Vec3 up = v.body->pose().rotation * Vec3(0, 1, 0);
  // An up.y of 0.98 allows a lean of about 11 degrees.
  EXPECT_GT(up.y, 0.98f);  // no roll-over
}

TEST(RaycastWheel, BrakeTorqueStopsTheVehicleAndHoldsIt) {
  PhysicsWorld w;
  floor(w);
  TestVehicle v(w, at({0, 1.1f, 0}));
  run(w, 50);
  v.drive(900, 0, 0);
  run(w, 300);
  // The vehicle has to be moving first, or the check for a stop would pass on one that never
  // started.
  ASSERT_GT(v.speed(), 1.0f);
  v.drive(0, 980, 0);
  run(w, 250);
  EXPECT_NEAR(v.speed(), 0.0f, 0.01f);
  // Stopping and holding are checked apart: the speed is near zero above, and over 2 more seconds
  // the position may not creep either.
  const float z = v.body->pose().position.z;
  run(w, 100);
  EXPECT_NEAR(v.body->pose().position.z, z, 1e-3f);
  for (RaycastWheel* wh : v.rear) EXPECT_EQ(wh->rpm(), 0.0f);
}

class SlopeHold : public ::testing::TestWithParam<float> {};

TEST_P(SlopeHold, BrakeTorqueOf980HoldsOnAGentleSlope) {
  const float slope = GetParam();
  PhysicsWorld w;
  floor(w, slope);
  const Quat tilt = glm::angleAxis(glm::radians(-slope), Vec3(1, 0, 0));
  // The start is 1.1 m from the surface along its normal, with the same tilt, so the vehicle meets
  // the slope as it would meet a flat floor.
  TestVehicle v(w, at(tilt * Vec3(0, 1.1f, 0), tilt));
  v.drive(0, 980, 0);
  run(w, 150);
  const Vec3 settled = v.body->pose().position;
  run(w, 250);  // 5 s more
  EXPECT_LT(glm::length(v.body->pose().position - settled), 0.01f) << slope << " degrees";
}

INSTANTIATE_TEST_SUITE_P(Slopes, SlopeHold, ::testing::Values(3.0f, 6.0f, 10.0f));

// The counterpart of SlopeHold: on the same kind of slope, without brakes, the vehicle does roll
// off towards -Z. So it is the brake that holds it there, not friction alone.
TEST(RaycastWheel, WithoutBrakesItRollsDownTheSlope) {
  PhysicsWorld w;
  floor(w, 6.0f);
  const Quat tilt = glm::angleAxis(glm::radians(-6.0f), Vec3(1, 0, 0));
  TestVehicle v(w, at(tilt * Vec3(0, 1.1f, 0), tilt));
  run(w, 200);
  EXPECT_LT(v.body->pose().position.z, -1.0f);
}

TEST(RaycastWheel, FrozenVehicleReportsContactButDoesNotMove) {
  PhysicsWorld w;
  floor(w);
  TestVehicle v(w, at({0, 1.1f, 0}));
  run(w, 100);
  v.body->setConstraints(Freeze::All);
  v.drive(900, 0, 0);
  const Vec3 p = v.body->pose().position;
  run(w, 100);
  // The position must be exactly the same, not just close: the motor torque may not move a frozen
  // body at all.
  EXPECT_EQ(v.body->pose().position, p);
  EXPECT_TRUE(v.rear[0]->isGrounded());
  EXPECT_EQ(v.rear[0]->rpm(), 0.0f);
  v.body->setConstraints(0);
  run(w, 100);
  EXPECT_GT(v.body->pose().position.z, p.z + 0.1f);
}

TEST(RaycastWheel, WheelInTheAirHangsAtFullTravel) {
  PhysicsWorld w;
  TestVehicle v(w, at({0, 10, 0}));
  // There is no floor in this world. Freezing the body keeps it at a height of 10 while the steps
  // update the wheels.
  v.body->setConstraints(Freeze::All);
  run(w, 2);
  EXPECT_FALSE(v.front[0]->isGrounded());
  EXPECT_FLOAT_EQ(v.front[0]->travel(), 0.3f);
  // The expected height is 9.4, and one of the two 0.3 terms is the full travel checked on the
  // line above.
  EXPECT_NEAR(v.front[0]->worldPose().position.y, 10 - 0.3f - 0.3f, 1e-4f);
}

TEST(RaycastWheel, SameInputsGiveTheSameDrive) {
  auto drive = [] {
    PhysicsWorld w;
    floor(w);
    TestVehicle v(w, at({0, 1.1f, 0}));
    run(w, 20);
    v.drive(700, 0, 15);
    run(w, 200);
    return v.body->pose().position;
  };
  EXPECT_EQ(drive(), drive());
}

// The drive controller: steering, drive and brake torques step by step, the handbrake, the
// wheel models and the engine pitch.
#include <optional>

#include "VehicleTestSupport.h"
#include "platform/AudioSource.h"
#include "platform/Rigidbody.h"
#include "platform/SceneObject.h"
#include "platform/WheelCollider.h"
#include "vehicle/CarControllerEX.h"

using namespace vehicle_test;

namespace {

constexpr int Handbrake = 304;

class Car : public ::testing::Test {
 protected:
  void SetUp() override {
    game.loadFile("vehicle/car.json");
    // One frame is enough for the controller's start, which fills its wheel list. It also lets the
    // engine pitch glide for one step.
    game.frames(1);
  }
  CarControllerEX& car() { return game.component<CarControllerEX>("/Car"); }
  WheelCollider& wheel(const char* name) { return game.component<WheelCollider>(std::string("/Car/") + name); }

  TestGame game{{registerVehicleComponents}};
};

TEST_F(Car, StartPlaysTheEngineSetsTheCentreOfMassAndListsTheWheelsFrontFirst) {
  AudioSource& engine = *game.object("/Car").getComponent<AudioSource>();
  EXPECT_TRUE(engine.playing);
  EXPECT_TRUE(near(game.component<Rigidbody>("/Car").centerOfMass(), {0, -0.4f, 0.2f}));
  // Later cases index this list, taking 0 for a front wheel, so the order of front pair before
  // rear pair is part of what is checked.
  ASSERT_EQ(car().wheels.size(), 4u);
  const char* models[] = {"FL", "FR", "RL", "RR"};
  for (size_t i = 0; i < 4; ++i) {
    const CarControllerEX::WheelData& w = car().wheels[i];
    // Compares addresses: the entry must refer to the scene's own model and collider, and each
    // model must be paired with the collider of the same corner.
    EXPECT_EQ(w.wheelTransform, &game.object(std::string("/Car/Models/") + models[i]));
    EXPECT_EQ(w.col, &wheel((std::string("Wheel") + models[i]).c_str()));
    EXPECT_FLOAT_EQ(w.rotation, 0.0f);
  }
  EXPECT_TRUE(near(car().wheels[2].wheelStartPos, {-1, 0.6f, -1.7f}));
}

TEST_F(Car, TheEnginePitchStartsAtStartPitch) {
  // The fixture's game has already run a 0.02 s frame at rest, which takes the pitch from 1 to 1 +
  // (0.8 - 1) x 0.03 = 0.994, outside the tolerance. A new game with a tiny first frame still
  // shows the starting value.
  TestGame fresh{{registerVehicleComponents}};
  fresh.loadFile("vehicle/car.json");
  fresh.frames(1, 0.0001f);  // start, and almost no glide
  EXPECT_NEAR(fresh.object("/Car").getComponent<AudioSource>()->pitch, 1.0f, 1e-3f);
}

// One physics step of input and what the rear wheels hold after it.
struct DriveStep {
  float throttle;
  bool handbrake;
  // The torques expected on both rear wheels. The motor torque is the throttle times the maximum
  // of 25, so -0.4 gives -10.
  float motor, brake;
};

// The steps run in order on one car, and each starts from the torques and handbrake state the one
// before left behind.
struct DriveCase {
  const char* name;
  std::vector<DriveStep> steps;
};

class BrakeTorques : public Car, public ::testing::WithParamInterface<DriveCase> {};

TEST_P(BrakeTorques, FollowThrottleAndHandbrakeEveryPhysicsStep) {
  const DriveCase& c = GetParam();
  for (size_t i = 0; i < c.steps.size(); ++i) {
    const DriveStep& s = c.steps[i];
    game.axis("Vertical", s.throttle);
    game.key(Handbrake, s.handbrake);
    game.frames(1, 0.02f);  // exactly one physics step
    for (const char* rear : {"WheelRL", "WheelRR"}) {
      EXPECT_FLOAT_EQ(wheel(rear).motorTorque, s.motor) << c.name << ", step " << i << ", " << rear;
      EXPECT_FLOAT_EQ(wheel(rear).brakeTorque, s.brake) << c.name << ", step " << i << ", " << rear;
    }
    for (const char* front : {"WheelFL", "WheelFR"}) {
      EXPECT_EQ(wheel(front).motorTorque, 0.0f) << "front wheels are never driven";
      EXPECT_EQ(wheel(front).brakeTorque, 0.0f) << "front wheels are never braked";
    }
    // The field follows the raw throttle, also in steps where the motor torque keeps an older
    // value.
    EXPECT_FLOAT_EQ(car().starSCar, s.throttle);
  }
}

// Zero throttle does not rewrite the motor torque but only adds the brake: after 0.5 the motor
// stays at 12.5 while the brake goes to 980. The handbrake's 50 takes the place of that 980 and is
// not added to it. Letting go costs one step, which clears the brake to 0; if the throttle is
// still zero, the following step brings 980 back.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrakeTorques,
    ::testing::Values(
        DriveCase{"zero throttle holds with 980", {{0, false, 0, 980}, {0, false, 0, 980}}},
        DriveCase{"throttle releases the brake", {{0, false, 0, 980}, {1, false, 25, 0}, {-0.4f, false, -10, 0}}},
        DriveCase{"the motor torque stays when throttle returns to zero",
                  {{0.5f, false, 12.5f, 0}, {0, false, 12.5f, 980}}},
        DriveCase{"handbrake while accelerating brakes with 50 and drives", {{1, true, 25, 50}, {1, true, 25, 50}}},
        DriveCase{"handbrake at zero throttle replaces the 980", {{0, true, 0, 50}}},
        DriveCase{"the step that sees the handbrake let go is unbraked, the next holds again",
                  {{0, true, 0, 50}, {0, false, 0, 0}, {0, false, 0, 980}}},
        DriveCase{"let go while accelerating",
                  {{0.5f, true, 12.5f, 50}, {0.5f, false, 12.5f, 0}, {0.5f, false, 12.5f, 0}}}),
    [](const auto& test) { return caseName(test.param.name); });

TEST_F(Car, FrontWheelsSteerWithTheHorizontalAxisRearWheelsNever) {
  game.axis("Horizontal", -0.5f);
  game.frames(1);
  // The steer value is a share of 30 degrees of lock, so -0.5 gives -15.
  EXPECT_FLOAT_EQ(wheel("WheelFL").steerAngle, -15.0f);
  EXPECT_FLOAT_EQ(wheel("WheelFR").steerAngle, -15.0f);
  EXPECT_EQ(wheel("WheelRL").steerAngle, 0.0f);
}

TEST_F(Car, TheSteeringWheelsValueReachesTheWheelsOnlyWhileAllowsteerIsOff) {
  game.axis("Horizontal", 0.0f);
  car().setsteer(1.0f);
  game.frames(1);
  // While allowsteer is on, the step copies the axis into steer before using it, so the 1 set
  // above is lost.
  EXPECT_FLOAT_EQ(wheel("WheelFL").steerAngle, 0.0f) << "overwritten by the axis";
  car().setallowsteer(false);
  car().setsteer(-1.0f);
  // The axis now pulls the opposite way for three steps. The wheels still show -1 x 30 degrees, so
  // the axis is ignored and the set value lasts.
  game.axis("Horizontal", 1.0f);
  game.frames(3);
  EXPECT_FLOAT_EQ(wheel("WheelFL").steerAngle, -30.0f);
  EXPECT_FLOAT_EQ(car().steer, -1.0f);
}

TEST_F(Car, AMoveToTheSavedSpotSteersOnceAndTheNextStepRewritesIt) {
  car().CarMove(0, 30);
  // CarMove writes to the wheels directly, without waiting for a frame. It multiplies its second
  // argument by the 30 degrees of lock like an axis value and does not limit it, hence 30 x 30 =
  // 900.
  EXPECT_FLOAT_EQ(wheel("WheelFL").steerAngle, 900.0f);
  // The zero passed first counts as zero throttle, which puts the holding brake on the rear
  // wheels.
  EXPECT_FLOAT_EQ(wheel("WheelRR").brakeTorque, 980.0f);
  game.frames(1);
  EXPECT_FLOAT_EQ(wheel("WheelFL").steerAngle, 0.0f);
}

TEST_F(Car, SceneControlsSetTheirFields) {
  car().setmaxaccel(40);
  EXPECT_FLOAT_EQ(car().maxAccel, 40.0f);
  car().setAccel(0.7f);
  EXPECT_FLOAT_EQ(car().accel, 0.7f);
  game.axis("Vertical", 0.25f);
  game.frames(1);
  EXPECT_FLOAT_EQ(car().accel, 0.25f) << "the next step reads the axis";
  // The new maximum is in use: 0.25 x 40 = 10, where the former 25 would give 6.25.
  EXPECT_FLOAT_EQ(wheel("WheelRL").motorTorque, 10.0f);
}

// ---------------------------------------------------------------------- wheel models

struct SpinCase {
  const char* name;
  float rpm;
  int steps;
  float expected;  // degrees, in [0, 360)
};

class WheelSpin : public Car, public ::testing::WithParamInterface<SpinCase> {};

TEST_P(WheelSpin, RollingAngleGrowsWithRpmAndWraps) {
  const SpinCase& c = GetParam();
  // Nothing turns the colliders in this setup, so the speed stays at what is written here.
  for (WheelCollider* col : car().WColForward) col->rpm = c.rpm;
  for (WheelCollider* col : car().WColBack) col->rpm = c.rpm;
  // Calling the update directly gives an exact number of steps, with no controller step in
  // between. One step adds rpm x 6 x 0.02 degrees, which is 7.2 at 60 rpm.
  for (int i = 0; i < c.steps; ++i) car().UpdateWheels();  // one physics step each
  for (const CarControllerEX::WheelData& w : car().wheels) {
    EXPECT_NEAR(w.rotation, c.expected, 1e-2f) << c.name;
    EXPECT_GE(w.rotation, 0.0f);
    EXPECT_LT(w.rotation, 360.0f);
  }
  const CarControllerEX::WheelData& front = car().wheels[0];
  // The model's local rotation combines rolling about x, steering about y and a fixed 90 about z,
  // so a change to any of the three shows up here.
  EXPECT_TRUE(sameRotation(front.wheelTransform->localRotation(),
                           Math::fromEuler({front.rotation, front.col->steerAngle, 90})));
}

// Twelve steps are 0.24 s, hence 86.4 and not 90. Fifty steps make exactly 360, which must read as
// 0. Five steps at -30 rpm give -18, which wraps to 342.
INSTANTIATE_TEST_SUITE_P(Cases, WheelSpin,
                         ::testing::Values(SpinCase{"60 rpm: a quarter turn in 0.25 s", 60, 12, 86.4f},
                                           SpinCase{"60 rpm: 360 degrees in one second", 60, 50, 0.0f},
                                           SpinCase{"60 rpm: one step past a turn", 60, 51, 7.2f},
                                           SpinCase{"backwards wraps below zero", -30, 5, 342.0f}),
                         [](const auto& test) { return caseName(test.param.name); });

TEST_F(Car, ASteeredWheelModelShowsTheSteerAngle) {
  game.axis("Horizontal", 1.0f);
  game.frames(1);
  const CarControllerEX::WheelData& front = car().wheels[0];
  EXPECT_TRUE(sameRotation(front.wheelTransform->localRotation(), Math::fromEuler({front.rotation, 30, 90})));
}

// ---------------------------------------------------------------------- engine sound

TEST_F(Car, TheEnginePitchRisesSlowlyWhileDrivingAndFallsFasterAtRest) {
  // A reference, so the checks below read the live pitch; before, further down, is a copy taken
  // ahead of the step.
  float& pitch = game.object("/Car").getComponent<AudioSource>()->pitch;
  pitch = 1.0f;
  game.axis("Vertical", 1.0f);
  game.frames(1, 0.02f);
  // Each step closes a fraction of the gap to the target of 1.6: 0.016 of 0.6 gives 1.0096. At
  // rest the target is 0.8 and the fraction 0.03, nearly twice as fast.
  EXPECT_NEAR(pitch, 1.0f + (1.6f - 1.0f) * 0.016f, 1e-5f);
  // The gap shrinks by a factor of 0.984 per step, so after 500 steps less than a thousandth of it
  // is left.
  game.seconds(10.0);
  EXPECT_NEAR(pitch, 1.6f, 1e-3f);
  game.axis("Vertical", 0.0f);
  const float before = pitch;
  game.frames(1, 0.02f);
  EXPECT_NEAR(pitch, before + (0.8f - before) * 0.03f, 1e-5f);
  game.frames(1, 1.0f / 3.0f);  // a long frame: the fraction 0.5 closes half the gap
  EXPECT_GT(pitch, 0.8f);
}

// The scene leaves out the body, the sound and the wheel models, and lists a single rear wheel.
// The controller must name each missing reference in the log and still drive that wheel, with its
// built-in maximum torque of 25 because the scene sets none.
TEST(CarScene, MissingReferencesAreLoggedAndNothingCrashes) {
  TestGame game{{registerVehicleComponents}};
  game.loadJson(R"({ "name": "Bare", "objects": [
      { "name": "Car", "components": [ { "type": "CarControllerEX", "WColBack": ["/Car/Wheel"] } ],
        "children": [ { "name": "Wheel", "components": [ { "type": "WheelCollider" } ] } ] } ] })");
  game.axis("Vertical", 1.0f);
  game.frames(5);
  EXPECT_TRUE(game.logged("CarControllerEX: rg is not set on /Car"));
  EXPECT_TRUE(game.logged("CarControllerEX: audioSourceCar is not set on /Car"));
  EXPECT_TRUE(game.logged("CarControllerEX: wheelsB is not set on /Car"));
  EXPECT_FLOAT_EQ(game.component<WheelCollider>("/Car/Wheel").motorTorque, 25.0f);
}

}  // namespace

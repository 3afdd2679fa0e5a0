// An 8 t backhoe on four WheelColliders, driven through the components' fields as the drive
// controller does every physics step.
#include <gtest/gtest.h>

#include <cmath>

#include "PhysicsGame.h"
#include "platform/MeshCollider.h"
#include "platform/MeshRenderer.h"
#include "platform/Physics.h"
#include "platform/Rigidbody.h"
#include "platform/WheelCollider.h"

namespace {

// Holds references and pointers into the game's scene, so the game must outlive it and the scene
// must be loaded before it is built.
struct Backhoe {
  PhysicsGame& g;
  Rigidbody& body;
  WheelCollider* front[2];
  WheelCollider* rear[2];

  explicit Backhoe(PhysicsGame& game)
      : g(game),
        body(game.component<Rigidbody>("/Backhoe")),
        front{&game.component<WheelCollider>("/Backhoe/WheelFL"), &game.component<WheelCollider>("/Backhoe/WheelFR")},
        rear{&game.component<WheelCollider>("/Backhoe/WheelRL"), &game.component<WheelCollider>("/Backhoe/WheelRR")} {
    // The centre of mass is taken from a marker object under the vehicle, as a local position. The
    // rest test expects it at (0, -0.3, 0).
    body.setCenterOfMass(game.object("/Backhoe/COM").localPosition());
  }

  // Steering goes to the front wheels only, motor and brake to the rear only. The values are
  // fields that stay set, so one call lasts for all the seconds run after it.
  void drive(float motor, float brake, float steer) {
    for (WheelCollider* w : front) w->steerAngle = steer;
    for (WheelCollider* w : rear) {
      w->motorTorque = motor;
      w->brakeTorque = brake;
    }
  }
  SceneObject& object() { return g.object("/Backhoe"); }
  // The speed is signed: it is negative when the vehicle rolls backwards, and sideways motion does
  // not count.
  float speed() { return glm::dot(body.velocity(), object().forward()); }
  float yaw() {
    const Vec3 f = object().forward();
    // With x first, the angle is 0 towards +Z and grows towards +X, so a right turn is positive: a
    // forward of (1, 0, 0) gives 90 degrees.
    return glm::degrees(std::atan2(f.x, f.z));
  }
};

}  // namespace

TEST(WheelColliders, VehicleRestsOnItsWheelsAndReportsContact) {
  PhysicsGame g("physics/vehicle.json");
  Backhoe v(g);
  v.drive(0, 980, 0);
  g.seconds(3.0);
  // The position is taken only after the springs have had 3 s to settle. The next 2 s must then
  // show no drift or jitter.
  const Vec3 settled = v.object().position();
  g.seconds(2.0);
  EXPECT_LT(glm::length(v.object().position() - settled), 1e-3f);
  EXPECT_EQ(v.body.centerOfMass(), Vec3(0, -0.3f, 0));
  for (WheelCollider* w : {v.front[0], v.front[1], v.rear[0], v.rear[1]}) {
    WheelCollider::Hit hit;
    ASSERT_TRUE(w->getGroundHit(hit));
    EXPECT_NEAR(hit.point.y, 0.0f, 5e-3f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-3f);
    Vec3 p;
    Quat q;
    w->getWorldPose(p, q);
    EXPECT_NEAR(p.y, 0.5f, 0.01f);  // the wheel's centre one radius above the ground
    EXPECT_NEAR(w->rpm, 0.0f, 0.01f);
  }
}

TEST(WheelColliders, MotorTorqueAcceleratesSteeringTurnsBrakeTorqueStops) {
  PhysicsGame g("physics/vehicle.json");
  Backhoe v(g);
  g.seconds(1.0);
  v.drive(900, 0, 0);
  g.seconds(5.0);
  EXPECT_GT(v.speed(), 1.0f);
  // Speed over the wheel's circumference gives turns per second, and times 60 turns per minute.
  // With a radius of 0.5 m the circumference is 3.14 m, so 2 m/s is about 38 rpm.
  const float rpm = v.speed() / (2 * glm::pi<float>() * 0.5f) * 60;
  EXPECT_NEAR(v.rear[0]->rpm, rpm, rpm * 0.05f);
  EXPECT_NEAR(std::abs(v.yaw()), 0.0f, 0.5f);

  v.drive(900, 0, 25);
  g.seconds(3.0);
  EXPECT_GT(v.yaw(), 15.0f);  // a right turn
  Vec3 p;
  Quat q;
  v.front[1]->getWorldPose(p, q);
  const Vec3 wheelForward = q * Vec3(0, 0, 1);
  // The dot product is the sine of the angle between wheel and vehicle. At 25 degrees of steering
  // that is about 0.42, so 0.3 leaves some room, and a wheel turned left would give a negative
  // value.
  EXPECT_GT(glm::dot(wheelForward, v.object().right()), 0.3f);  // the wheel turned right

  v.drive(0, 980, 0);
  g.seconds(8.0);
  EXPECT_NEAR(v.speed(), 0.0f, 0.01f);
  EXPECT_EQ(v.rear[0]->rpm, 0.0f);
}

class WheelSlope : public ::testing::TestWithParam<float> {};

TEST_P(WheelSlope, BrakeTorqueOf980HoldsTheVehicleOnAGentleSlope) {
  PhysicsGame g("physics/vehicle.json");
  const float slope = GetParam();
  g.object("/Ground").setEulerAngles({-slope, 0, 0});  // uphill towards +Z
  Backhoe v(g);
  // The vehicle gets the same tilt as the ground, so that all four wheels come down on the slope
  // together.
  v.object().setEulerAngles({-slope, 0, 0});
  v.drive(0, 980, 0);
  g.seconds(3.0);
  const Vec3 settled = v.object().position();
  g.seconds(5.0);
  EXPECT_LT(glm::length(v.object().position() - settled), 0.01f) << slope << " degrees";
  EXPECT_TRUE(v.rear[0]->isGrounded());
}

INSTANTIATE_TEST_SUITE_P(Slopes, WheelSlope, ::testing::Values(4.0f, 8.0f));

TEST(WheelColliders, FrozenVehicleStaysPutWithTheMotorRunning) {
  PhysicsGame g("physics/vehicle.json");
  Backhoe v(g);
  g.seconds(2.0);
  v.body.setConstraints(Rigidbody::FreezeAll);
  v.drive(900, 0, 0);
  const Vec3 p = v.object().position();
  g.seconds(2.0);
  EXPECT_LT(glm::length(v.object().position() - p), 1e-5f);
  // The motor torque was set while the body was frozen and is not set again. Moving off after the
  // release shows that the wheels still act on it.
  v.body.setConstraints(Rigidbody::FreezeNone);
  g.seconds(2.0);
  EXPECT_GT(v.object().position().z, p.z + 0.2f);
}

TEST(WheelColliders, SameDrivingGivesTheSamePath) {
  // Each call builds its own game, so nothing is carried from one run to the next. The positions
  // are compared exactly, with no tolerance.
  auto drive = [] {
    PhysicsGame g("physics/vehicle.json");
    Backhoe v(g);
    g.seconds(0.5);
    v.drive(800, 0, 12);
    g.seconds(4.0);
    return v.object().position();
  };
  EXPECT_EQ(drive(), drive());
}

TEST(WheelColliders, DrivesOverTheRollingTerrainWithoutTippingOrSinking) {
  PhysicsGame g("physics/vehicle.json");
  SceneObject::destroy(g.object("/Ground"));
  SceneObject& terrain = SceneObject::create("Terrain");
  terrain.setTag("Ground");
  terrain.addComponent<MeshRenderer>()->mesh = "heightfield";
  terrain.getComponent<MeshRenderer>()->size = {400, 4, 400};
  terrain.addComponent<MeshCollider>();
  // Destruction waits for the end of the frame. Without this frame the old flat ground would still
  // be there for the raycast below, which must hit the terrain.
  g.frames(1);
  Physics::RaycastHit hit;
  ASSERT_TRUE(Physics::raycast({20, 50, 20}, {0, -1, 0}, hit));
  ASSERT_EQ(hit.object, &terrain);
  Backhoe v(g);
  v.object().setPosition(hit.point + Vec3(0, 1.3f, 0));
  g.seconds(1.0);
  v.body.drag = 0.2f;  // a top speed near 7 m/s
  v.drive(3000, 0, 8);
  for (int second = 0; second < 12; ++second) {
    g.seconds(1.0);
    // An up.y of 0.8 is a tilt of about 37 degrees.
    EXPECT_GT(v.object().up().y, 0.8f) << "at " << second << " s";
    int grounded = 0;
    // Each grounded wheel adds 1. One of the four may be off the ground at the moment of the
    // check, as can happen on uneven terrain.
    for (WheelCollider* w : {v.front[0], v.front[1], v.rear[0], v.rear[1]}) grounded += w->isGrounded();
    EXPECT_GE(grounded, 3) << "at " << second << " s";
  }
  EXPECT_GT(glm::length(v.object().position() - hit.point), 5.0f);  // it went somewhere
  Physics::RaycastHit below;
  // The ray comes down 3 m to the side of the vehicle's origin, so the height compared is that of
  // the ground near it, not right under it.
  ASSERT_TRUE(Physics::raycast(v.object().position() + Vec3(3, 30, 0), {0, -1, 0}, below));
  EXPECT_LT(below.point.y, v.object().position().y);  // above the ground, not in it
}

// The vehicle as the game flow sees it: the drive controller as a DriveControl, the rear rig
// as an ArmRig.
#include "VehicleTestSupport.h"
#include "platform/SceneObject.h"
#include "platform/WheelCollider.h"
#include "shared/ArmRig.h"
#include "shared/DriveControl.h"
#include "vehicle/RearArron.h"

using namespace vehicle_test;

namespace {

TEST(FlowInterfaces, ThePlacementFindsTheDriveControllerAndItsMoveSteersOnce) {
  TestGame game{{registerVehicleComponents}};
  game.loadFile("vehicle/car.json");
  game.frames(1);
  DriveControl* drive = game.object("/Car").getComponentInChildren<DriveControl>(true);
  ASSERT_NE(drive, nullptr);
  // The wheels are read straight after the call, with no frame in between, so CarMove has to write
  // steering and brake torque itself.
  drive->CarMove(0, 30);
  EXPECT_FLOAT_EQ(game.component<WheelCollider>("/Car/WheelFR").steerAngle, 900.0f);
  EXPECT_FLOAT_EQ(game.component<WheelCollider>("/Car/WheelRL").brakeTorque, 980.0f);
}

TEST(FlowInterfaces, TheTreeSceneWritesTheRigsStoredAnglesThroughArmRig) {
  TestGame game{{registerVehicleComponents}};
  game.loadFile("vehicle/rear_rig.json");
  game.frames(1);
  ArmRig* rig = SceneObject::findObjectOfType<ArmRig>();
  ASSERT_NE(rig, nullptr);
  RearArron& rear = game.component<RearArron>("/Backhoe");
  // Kept to show that storing an angle for joint 1 leaves its node alone, whereas the joint 4 call
  // below changes the stored angle and the node together.
  const Quat boom = game.object("/Backhoe/Boom").localRotation();
  rig->storeArrow1Rotation({10, 0, 0});
  rig->setArrow4Rotation({0, 0, 45});
  EXPECT_TRUE(near(rear.myRotation_Arrow1, {10, 0, 0}));
  EXPECT_TRUE(sameRotation(game.object("/Backhoe/Boom").localRotation(), boom)) << "joint 1 waits for its step";
  EXPECT_TRUE(near(rear.myRotation_Arrow4, {0, 0, 45}));
  EXPECT_TRUE(near(game.object("/Backhoe/Boom/Stick/Bucket").localEulerAngles(), {0, 0, 45}));
  hold(game, {'f', 'r'});
  // One step of 1 degree goes on from the stored 10 and gives 11. Had the joint still held its
  // rest angle of 350, the step would have been clamped to 60 instead.
  game.frames(1, 0.02f);
  EXPECT_TRUE(near(game.object("/Backhoe/Boom").localEulerAngles(), {11, 0, 0}));
}

}  // namespace

// A bucket on an arm of the vehicle, swung by a tween into a dig spot: as a trigger riding the
// vehicle's body, and as a kinematic body of its own.
#include <gtest/gtest.h>

#include "PhysicsGame.h"
#include "platform/BoxCollider.h"
#include "platform/Rigidbody.h"
#include "platform/Tween.h"

namespace {

bool heard(const std::string& line) {
  return std::find(TriggerLog::lines.begin(), TriggerLog::lines.end(), line) != TriggerLog::lines.end();
}

void swingDownAndBack(PhysicsGame& g) {
  Tween::localRotate(g.object("/Backhoe/Arm"), {60, 0, 0}, 1).setEase(Ease::Linear);
  g.seconds(1.5);
  Tween::localRotate(g.object("/Backhoe/Arm"), {0, 0, 0}, 1).setEase(Ease::Linear);
  g.seconds(1.5);
}

}  // namespace

TEST(RigTriggers, BucketRidingTheVehicleEntersTheDigSpotAndLeaves) {
  PhysicsGame g("physics/rig.json");
  g.seconds(2.0);
  EXPECT_TRUE(TriggerLog::lines.empty()) << TriggerLog::lines.front();
  const Vec3 parked = g.object("/Backhoe").position();
  g.component<Rigidbody>("/Backhoe").setConstraints(Rigidbody::FreezeAll);
  swingDownAndBack(g);
  EXPECT_TRUE(heard("DigSpot enter Bucket"));
  EXPECT_TRUE(heard("DigSpot exit Bucket"));
  EXPECT_TRUE(heard("Bucket enter DigSpot"));
  EXPECT_TRUE(heard("Bucket enter Ground"));
  EXPECT_FALSE(heard("Bucket enter Backhoe"));  // its own vehicle is no contact
  EXPECT_LT(glm::length(g.object("/Backhoe").position() - parked), 1e-4f);
}

TEST(RigTriggers, KinematicBucketOnTheArmEntersTheDigSpot) {
  PhysicsGame g("physics/rig.json");
  SceneObject& bucket = g.object("/Backhoe/Arm/Bucket");
  bucket.getComponent<BoxCollider>()->isTrigger = false;
  bucket.addComponent<Rigidbody>()->isKinematic = true;
  g.seconds(2.0);
  const Vec3 parked = g.object("/Backhoe").position();
  swingDownAndBack(g);
  EXPECT_TRUE(heard("DigSpot enter Bucket"));
  EXPECT_TRUE(heard("DigSpot exit Bucket"));
  EXPECT_LT(glm::length(g.object("/Backhoe").position() - parked), 0.01f);  // not kicked by its bucket
}

TEST(RigTriggers, CarriedLoadJoinsTheRigAndIsReportedWhereItIsCarried) {
  PhysicsGame g("physics/rig.json");
  SceneObject& load = SceneObject::create("Load");
  load.setTag("Load");
  load.setPosition({5, 0.5f, 0});
  load.addComponent<BoxCollider>()->size = {0.4f, 0.4f, 0.4f};
  g.seconds(1.0);
  load.setParent(&g.object("/Backhoe/Arm/Bucket"));  // picked: world pose kept
  load.setLocalPosition({0, 0, 0});
  g.component<Rigidbody>("/Backhoe").setConstraints(Rigidbody::FreezeAll);
  swingDownAndBack(g);
  EXPECT_TRUE(heard("DigSpot enter Load"));
}

// The camera views: the E key and the pad's guide button cycle orbit, cab and bucket views, the
// choice survives a scene load through the save, and the orbit comes back as it was left.
#include "VehicleTestSupport.h"
#include "engine/input/InputState.h"
#include "platform/PrefsStore.h"
#include "platform/SceneObject.h"
#include "vehicle/CameraOrbitEx.h"
#include "vehicle/RearArron.h"

using namespace vehicle_test;

namespace {

class CameraViews : public ::testing::Test {
 protected:
  void SetUp() override { load(); }
  void load() {
    game.loadFile("vehicle/camera_views.json");
    game.frames(1);
  }
  CameraOrbitEx& orbit() { return game.component<CameraOrbitEx>("/Camera"); }
  SceneObject& camera() { return game.object("/Camera"); }
  SceneObject& car() { return game.object("/Car"); }

  TestGame game{{registerVehicleComponents}};
};

TEST_F(CameraViews, TheKeyCyclesOrbitCabAndBucketAndTheOrbitComesBackAsItWas) {
  const Vec3 orbitAt = camera().position();
  game.tap('e');
  EXPECT_EQ(orbit().view, CameraOrbitEx::Cab);
  // From the seat, looking where the machine faces (its rotation 90: world +x).
  EXPECT_TRUE(near(camera().position(), game.object("/Car/Seat").position() + Vec3(0, 0.75f, 0)));
  EXPECT_TRUE(near(camera().forward(), car().forward()));

  game.tap('e');
  EXPECT_EQ(orbit().view, CameraOrbitEx::Bucket);
  // Over the bucket, set back towards the machine, looking down at it.
  const Vec3 bucket = game.object("/Car/Bucket").position();
  EXPECT_GT(camera().position().y, bucket.y + 3.5f);
  EXPECT_LT(glm::distance(Vec3(camera().position().x, 0, camera().position().z),
                          Vec3(car().position().x, 0, car().position().z)),
            glm::distance(Vec3(bucket.x, 0, bucket.z), Vec3(car().position().x, 0, car().position().z)));
  EXPECT_GT(glm::dot(camera().forward(), glm::normalize(bucket - camera().position())), 0.999f);

  game.axis("Mouse X", 1.0f);  // looking around does not move the orbit meanwhile
  game.frames(3);
  game.axis("Mouse X", std::nullopt);
  game.tap('e');
  EXPECT_EQ(orbit().view, CameraOrbitEx::Orbit);
  EXPECT_TRUE(near(camera().position(), orbitAt));
}

TEST_F(CameraViews, TheGuideButtonCyclesAndTheChoiceIsKeptInTheSave) {
  game.engine().input().setPadButton("guide", true);
  game.frames(1);
  game.engine().input().setPadButton("guide", false);
  game.frames(1);
  EXPECT_EQ(orbit().view, CameraOrbitEx::Cab);
  EXPECT_EQ(PrefsStore::getInt("CameraView"), 1);
  load();
  EXPECT_EQ(orbit().view, CameraOrbitEx::Cab);
  PrefsStore::setInt("CameraView", 9);  // a bad stored view is the orbit
  load();
  EXPECT_EQ(orbit().view, CameraOrbitEx::Orbit);
}

TEST_F(CameraViews, UnderATwinStickLayoutTheRightStickLooksWhileTheSticksAreNotDigging) {
  PrefsStore::setInt("ArmLayout", 1);
  PrefsStore::setFloat("CameraSensitivity", 1.0f);
  load();
  const float yaw = orbit().x;
  game.engine().input().setPadAxis("pad.rightx", 1.0f);
  game.frames(10, 0.02f);
  // Ten frames of 12 look units a second, at the yaw sensitivity of 250 per unit and frame.
  EXPECT_NEAR(orbit().x - yaw, 10 * 12 * 0.02f * 250 * 0.02f, 1e-3f);
  game.component<RearArron>("/Car").digging = true;
  const float digging = orbit().x;
  game.frames(10, 0.02f);
  EXPECT_FLOAT_EQ(orbit().x, digging);
}

}  // namespace

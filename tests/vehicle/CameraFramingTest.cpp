// The orbit camera on the real physics: the bucket's tip stays in view while the boom moves its
// full range (projected with the camera's own view), and a wall, the ground or foliage between
// the camera and the machine pulls the camera in, while the machine's own colliders and moving
// bodies do not.
#include <cmath>

#include "VehicleTestSupport.h"
#include "engine/physics/PhysicsModule.h"
#include "missions/MissionComponents.h"
#include "platform/Camera.h"
#include "platform/SceneObject.h"
#include "vehicle/CameraOrbitEx.h"

using namespace vehicle_test;

namespace {

constexpr char kTip[] = "/Backhoe/arrow0/Arrow1/Arrow2/Arrow3/arrow5/Arrow4/HandMount/Hand/BucketGeo/BucketTip";
constexpr int BoomUp = 'i', BoomDown = 'k', BoomEnable = 505;

struct Lens {
  SceneObject& camera;
  // Where point lands in the view: x and y in [-1, 1] when inside (16:9, the camera's fov).
  Vec2 project(Vec3 point) const {
    const float fov = camera.getComponent<Camera>()->fov;
    const Vec3 q = glm::inverse(camera.rotation()) * (point - camera.position());
    const float h = std::tan(glm::radians(fov * 0.5f));
    if (q.z <= 0.0f) return Vec2(1e9f);
    return Vec2(q.x / (q.z * h * 16.0f / 9.0f), q.y / (q.z * h));
  }
};

class Framing : public ::testing::Test {
 protected:
  void SetUp() override {
    game.loadFile("vehicle/camera_frame.json");
    game.seconds(1.0);  // settle on the wheels
  }
  CameraOrbitEx& orbit() { return game.component<CameraOrbitEx>("/Camera"); }
  SceneObject& camera() { return game.object("/Camera"); }
  // Holds a boom key for s seconds; answers the farthest out of view the tip got (1 = the edge).
  float holdBoom(int key, double s) {
    game.key(BoomEnable, true);
    game.key(key, true);
    float worst = 0.0f;
    for (int i = 0; i < std::lround(s / 0.02); ++i) {
      game.frames(1);
      const Vec2 at = Lens{camera()}.project(game.object(kTip).position());
      worst = std::max({worst, std::abs(at.x), std::abs(at.y)});
    }
    game.key(key, false);
    game.key(BoomEnable, false);
    return worst;
  }

  TestGame game{{registerVehicleComponents, registerMissionComponents}};  // the machine's tools
  physics::PhysicsModule physics;
};

TEST_F(Framing, TheBucketTipStaysInViewWhileTheBoomMovesItsFullRangeAndNothingJumpsAfter) {
  // From behind the arm and close in, the tip starts behind the camera: a first touch of the
  // boom brings it into view.
  holdBoom(BoomUp, 0.2);
  game.seconds(1.0);
  EXPECT_LE(holdBoom(BoomDown, 4.0), 1.0f) << "boom fully down";
  const float low = game.object(kTip).position().y;
  EXPECT_LE(holdBoom(BoomUp, 4.0), 1.0f) << "boom fully up";
  EXPECT_GT(game.object(kTip).position().y - low, 1.5f) << "the boom went through its range";
  EXPECT_GT(glm::distance(camera().position(), game.object("/Backhoe").position()), orbit().distance + 0.5f)
      << "the orbit backed out to frame the bucket";

  // The arm stopped: the camera settles without a jump and holds the framing.
  Vec3 last = camera().position();
  for (int i = 0; i < 100; ++i) {
    game.frames(1);
    EXPECT_LT(glm::distance(camera().position(), last), 0.2f) << "frame " << i;
    last = camera().position();
  }
  const Vec2 at = Lens{camera()}.project(game.object(kTip).position());
  EXPECT_LE(std::max(std::abs(at.x), std::abs(at.y)), 1.0f);
}

class Wall : public ::testing::Test {
 protected:
  void SetUp() override {
    game.loadFile("vehicle/camera_wall.json");
    game.frames(2);
  }
  CameraOrbitEx& orbit() { return game.component<CameraOrbitEx>("/Camera"); }
  SceneObject& camera() { return game.object("/Camera"); }
  float reach() { return glm::distance(camera().position(), game.object("/Car").position()); }

  TestGame game{{registerVehicleComponents}};
  physics::PhysicsModule physics;
};

TEST_F(Wall, AWallBetweenPullsTheCameraInAtOnceAndItEasesOutWhenClear) {
  // The wall's near face is 5.8 m behind the machine; the ray climbs at the pitch of 10 degrees.
  const float wallAt = 5.8f / std::cos(glm::radians(10.0f));
  EXPECT_NEAR(reach(), wallAt - orbit().pullInRadius, 0.05f) << "through the machine's own boom, up to the wall";
  EXPECT_GT(camera().position().z, -5.8f) << "on the machine's side of the wall";

  game.object("/Wall").setActive(false);
  float last = reach();
  for (int i = 0; i < 200; ++i) {
    game.frames(1);
    EXPECT_GE(reach(), last - 1e-4f);
    EXPECT_LT(reach() - last, 0.3f) << "eases out, frame " << i;
    last = reach();
  }
  EXPECT_NEAR(reach(), 10.0f, 0.01f);
}

TEST_F(Wall, FoliageWithoutAColliderPullsItInToo) {
  orbit().x = 90;  // the crown (radius 1, 6 m out) between
  game.frames(2);
  EXPECT_LT(reach(), 5.0f);
  EXPECT_GT(glm::distance(camera().position(), game.object("/Crown").position()), 1.0f) << "in front of the leaves";
  orbit().occluderMaterials.clear();
  game.seconds(4.0);
  EXPECT_NEAR(reach(), 10.0f, 0.01f);
}

TEST_F(Wall, MovingBodiesDoNotPullItInTheGroundDoesAndAWallAgainstTheMachineStopsAtItsBody) {
  orbit().x = 180;  // the crate between: a simulated body, not a wall
  game.seconds(4.0);
  EXPECT_NEAR(reach(), 10.0f, 0.01f);

  orbit().y = -20;  // below the ground: the ground stops it
  game.frames(2);
  EXPECT_GT(camera().position().y, 0.0f);
  EXPECT_NEAR(reach(), 1.0f / std::sin(glm::radians(20.0f)) - orbit().pullInRadius, 0.05f);

  orbit().x = 0;
  orbit().y = 10;
  game.object("/Wall").setPosition({0, 1.5f, -2.4f});  // right behind the machine
  game.frames(2);
  EXPECT_NEAR(reach(), orbit().pullInMin, 0.01f) << "no closer than the machine's body allows";
}

}  // namespace

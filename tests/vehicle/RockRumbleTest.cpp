// Rumble when a tool strikes rock: the first contact of the bucket's trigger with a rock-tagged
// collider or a stone-pick volume is a short knock, recorded for the driver; staying in contact
// or touching anything else is none.
#include <nlohmann/json.hpp>

#include "VehicleTestSupport.h"
#include "engine/driver/Driver.h"
#include "engine/physics/PhysicsModule.h"
#include "platform/SceneObject.h"

using namespace vehicle_test;

namespace {

class RockRumble : public ::testing::Test {
 protected:
  void SetUp() override {
    game.loadFile("vehicle/rock_rumble.json");
    game.frames(5);
  }
  // Puts the tool at x (on the ground line) and runs a few frames; answers the pulses so far.
  size_t touch(float x) {
    game.object("/Tool").setPosition({x, 0, 0});
    game.frames(5);
    return pulses().size();
  }
  size_t lift() {
    game.object("/Tool").setPosition({0, 5, 0});
    game.frames(5);
    return pulses().size();
  }
  nlohmann::json pulses() { return nlohmann::json::parse(driver.handle(R"({"cmd":"pad"})"))["rumbles"]; }

  TestGame game{{registerVehicleComponents}};
  physics::PhysicsModule physics;
  Driver driver{game.engine()};
};

TEST_F(RockRumble, TheFirstContactWithRockKnocksOnceAndOtherContactsDoNot) {
  EXPECT_EQ(pulses().size(), 0u);
  ASSERT_EQ(touch(10), 1u) << "the rock";
  EXPECT_FLOAT_EQ(pulses()[0]["seconds"].get<float>(), 0.08f);
  EXPECT_FLOAT_EQ(pulses()[0]["strength"].get<float>(), 0.45f);
  game.frames(20);
  EXPECT_EQ(pulses().size(), 1u) << "staying in contact is no new strike";
  EXPECT_EQ(lift(), 1u);
  EXPECT_EQ(touch(20), 1u) << "an untagged collider is no rock";
  EXPECT_EQ(touch(30), 2u) << "a volume with a rock objective is";
  EXPECT_EQ(lift(), 2u);
  EXPECT_EQ(touch(10), 3u) << "a new first contact";
}

}  // namespace

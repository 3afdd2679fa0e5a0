// Rumble: a short pulse when the breaker's sound starts, a longer one when a wall's falling
// sound starts, none for other sounds or for sounds already playing when the level came up.
#include "VehicleTestSupport.h"
#include "engine/input/InputState.h"
#include "platform/AudioSource.h"

using namespace vehicle_test;

namespace {

constexpr char kScene[] = R"({ "name": "Rumble", "objects": [
  { "name": "Hud", "components": [ { "type": "PadRumble" } ] },
  { "name": "Breaker", "components": [ { "type": "AudioSource", "clip": "drill", "playOnAwake": true } ] },
  { "name": "Wall", "components": [ { "type": "AudioSource", "clip": "wallbreak" } ] },
  { "name": "Engine", "components": [ { "type": "AudioSource", "clip": "engine" } ] } ] })";

class Rumble : public ::testing::Test {
 protected:
  void SetUp() override {
    game.loadJson(kScene);
    game.frames(2);
  }
  AudioSource& sound(const char* path) { return game.component<AudioSource>(path); }
  const std::vector<InputState::Rumble>& pulses() { return game.engine().input().rumbles(); }

  TestGame game{{registerVehicleComponents}};
};

TEST_F(Rumble, TheBreakerPulsesShortAndAFallingWallLong) {
  EXPECT_TRUE(pulses().empty()) << "a sound playing from the start is no hit";
  sound("/Breaker").play();
  game.frames(1);
  ASSERT_EQ(pulses().size(), 1u);
  EXPECT_FLOAT_EQ(pulses()[0].seconds, 0.12f);
  game.frames(5);
  EXPECT_EQ(pulses().size(), 1u) << "one pulse per start";

  sound("/Wall").play();
  sound("/Breaker").play();
  game.frames(1);
  ASSERT_EQ(pulses().size(), 2u) << "one pulse a frame";
  EXPECT_FLOAT_EQ(pulses()[1].seconds, 0.5f);
  EXPECT_FLOAT_EQ(pulses()[1].strength, 1.0f);

  sound("/Engine").play();
  game.frames(1);
  EXPECT_EQ(pulses().size(), 2u);
}

}  // namespace

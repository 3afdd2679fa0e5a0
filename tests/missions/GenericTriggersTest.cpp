// Generic triggers, relays and scene utilities.

#include "missions/AssignLayer.h"
#include "missions/WaterFlow.h"
#include "missions/generictrrigerenter.h"

#include "missions/MissionTest.h"
#include "platform/AudioSource.h"
#include "platform/Input.h"
#include "platform/Time.h"
#include "progress/Preferences.h"

// Sends trigger entries, key presses and enable changes into a loaded scene and checks what its
// small components do: counting, freezing, ending the game, relaying events, scrolling a texture
// and keeping objects across loads. Each test calls start itself, which stores the level before
// the scene loads and runs its first frame. Results are read from flags, static counts, the log
// and the platform's time.
class GenericTest : public MissionTest {
 protected:
  void start(int level = 1) {
    Preferences::Instance().Level(level);
    load("generic.json");
  }
};

TEST_F(GenericTest, LevelSevenBarFollowsTheCountAndStartsAgainAfterCompletion) {
  start(7);
  for (int i = 1; i <= 36; ++i) {
    SCOPED_TRACE("entry " + std::to_string(i));
    off("Counted");
    game.triggerEnter("/Counter", "/Rubble");
    game.frames(1);
    EXPECT_TRUE(flag("Counted"));
    // The bar is full at entry 35 and entry 36 starts over: 36 - 35 = 1, so it shows 1/35,
    // matching the final count of 1.
    const int shown = i <= 35 ? i : i - 35;
    EXPECT_NEAR(fill(), shown / 35.0f, 1e-5f);
    EXPECT_EQ(flag("Complete"), i >= 35);
  }
  EXPECT_EQ(generictrrigerenter::count, 1);
  EXPECT_TRUE(get<AudioSource>("/GM/WallBreak").isPlaying());
}

TEST_F(GenericTest, OtherLevelsCountWithoutTheBar) {
  start(3);
  game.triggerEnter("/Counter", "/Dust");
  EXPECT_EQ(generictrrigerenter::count, 0);
  for (int i = 0; i < 35; ++i) game.triggerEnter("/Counter", "/Rubble");
  game.frames(1);
  EXPECT_TRUE(flag("Complete"));
  // Had /Dust counted, 36 entries would have left the count at 1, as in level 7; 0 shows that
  // exactly 35 were taken.
  EXPECT_EQ(generictrrigerenter::count, 0);
  EXPECT_NEAR(fill(), 0.0f, 1e-6f);
}

TEST_F(GenericTest, StopperFreezesTheVehicleEveryTime) {
  start();
  game.triggerEnter("/Stopper", "/Vehicle/Bucket");
  EXPECT_TRUE(game.logged("Bucket"));
  EXPECT_FALSE(flag("Stopped"));
  EXPECT_FALSE(frozen());
  game.triggerEnter("/Stopper", "/Vehicle");
  EXPECT_TRUE(game.logged("Vehicle"));
  EXPECT_TRUE(flag("Stopped"));
  EXPECT_TRUE(frozen());
  // Thawed by hand, so the next freeze has to come from the second entry.
  get<Rigidbody>("/Vehicle").setConstraints(Rigidbody::FreezeNone);
  game.triggerEnter("/Stopper", "/Vehicle");
  EXPECT_TRUE(frozen());
}

TEST_F(GenericTest, WaterEndsTheGameOnlyForThePlayer) {
  start();
  game.triggerEnter("/Lake", "/Vehicle/Bucket");
  EXPECT_FALSE(gameOver());
  game.triggerEnter("/Lake", "/Vehicle");
  EXPECT_TRUE(gameOver());
}

TEST_F(GenericTest, RelaysFireOnEveryEnableAndDisable) {
  start();
  EXPECT_TRUE(flag("Enabled"));  // active from the start
  EXPECT_FALSE(flag("Disabled"));
  off("Enabled");
  at("/Relay").setActive(false);
  EXPECT_TRUE(flag("Disabled"));
  EXPECT_FALSE(flag("Enabled"));
  at("/Relay").setActive(true);
  EXPECT_TRUE(flag("Enabled"));
  off("Disabled");
  SceneObject::destroy(at("/Relay"));
  game.frames(1);
  EXPECT_TRUE(flag("Disabled"));
}

TEST_F(GenericTest, AssignLayerOnlySchedulesItsEmptyCall) {
  start();
  auto& layer = get<AssignLayer>("/Layer");
  EXPECT_EQ(layer.layernumber, 8);
  EXPECT_TRUE(layer.isInvoking("assign"));
  game.seconds(10.1);
  EXPECT_FALSE(layer.isInvoking("assign"));
}

TEST_F(GenericTest, WaterTextureScrollsWithGameTime) {
  start();
  game.seconds(2);
  auto& flow = get<WaterFlow>("/Stream");
  const float t = static_cast<float>(Time::time());
  EXPECT_NEAR(flow.offset().x, 0.1f * t, 1e-4f);
  EXPECT_NEAR(flow.offset().y, -0.1f * t, 1e-4f);
  Time::setTimeScale(0);
  // With the time scale at 0 game time stands still, so the offset must stay at this value.
  const Vec2 paused = flow.offset();
  game.seconds(1);
  EXPECT_NEAR(flow.offset().x, paused.x, 1e-6f);
}

TEST_F(GenericTest, DigitKeysSetTheGameSpeed) {
  start();
  game.tap('8');
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.05f);
  game.tap('9');
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.3f);
  game.tap('0');
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
  // 7 and 9 in one frame: the first in the list wins.
  game.key('9', true);
  game.key('7', true);
  game.frames(1);
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f);
  game.key('9', false);
  game.key('7', false);
  game.tap('0');
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(GenericTest, OnlyTheFirstKeptObjectSurvivesSceneLoads) {
  start();
  EXPECT_TRUE(game.logged("Dont destroy : Keeper"));
  load("second_keeper.json");
  EXPECT_TRUE(game.logged("Dont destroy : Keeper2"));
  EXPECT_NE(SceneObject::findByPath("/Keeper"), nullptr);
  EXPECT_EQ(SceneObject::findByPath("/Keeper2"), nullptr);
  EXPECT_NE(SceneObject::findByPath("/Ground"), nullptr);
  // The first scene's counter is gone, so /Keeper is there because it was kept, not because the
  // old scene stayed loaded.
  EXPECT_EQ(SceneObject::findByPath("/Counter"), nullptr);
}

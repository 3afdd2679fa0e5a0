/*
 * Steps a headless engine through simulated time and checks which scene sounds are still going.
 * The fixture adds the audio module, loads a scene and finds sources by path; a test then changes
 * a source, runs frames, and reads the source's state or the mixer's voice count. Changes are made
 * on the sources, not the mixer, so a test runs frames before it reads the count. The engine is
 * given a plain pointer to the module, so teardown detaches it before destroying it.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/AudioModule.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/SceneDirector.h"
#include "platform/App.h"
#include "platform/AudioSource.h"
#include "platform/Log.h"
#include "platform/Registry.h"
#include "platform/SceneObject.h"

namespace {

// A headless engine playing fixtures/sources.json through the mixer, without a device.
class AudioModuleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::setEcho(false);
    Log::drain();
    registerEngineComponents(Registry::instance());
    engine_ = std::make_unique<Engine>();
    audio_ = std::make_unique<AudioModule>(BACKHOE_TEST_ASSETS);
    engine_->addModule(audio_.get());
    ASSERT_EQ(engine_->scenes().loadNow(std::string(AUDIO_FIXTURES) + "/sources.json", true), "");
  }
  void TearDown() override {
    // The pause is static and outlives the fixture; left set by a failed test, it would hold the
    // sounds of the next one.
    AudioListener::setPaused(false);
    engine_->removeModule(audio_.get());
    audio_.reset();
    engine_.reset();
  }

  // The path must exist in the fixture scene, as nothing is checked here, and the reference lasts
  // only as long as that scene.
  AudioSource& source(const char* path) { return *SceneObject::findByPath(path)->getComponent<AudioSource>(); }
  // Runs frames of 0.02 s until `seconds` have passed.
  void run(double seconds) {
    // Adding 0.5 rounds to the nearest frame, so a quotient just under 12 for 0.24 s still runs 12
    // frames.
    for (int i = 0; i < int(seconds / 0.02 + 0.5); ++i) engine_->frame(0.02f);
  }

  std::unique_ptr<Engine> engine_;
  std::unique_ptr<AudioModule> audio_;
};

TEST_F(AudioModuleTest, AClipThatDoesNotLoopStopsPlayingWhenItEnds) {
  AudioSource& door = source("/Door");  // 0.35 s
  door.play();
  run(0.2);
  EXPECT_TRUE(door.isPlaying());
  run(0.3);
  EXPECT_FALSE(door.isPlaying());
}

TEST_F(AudioModuleTest, APitchedUpSourceEndsSooner) {
  AudioSource& door = source("/Door");
  door.pitch = 2.0f;
  door.play();
  // At double pitch the 0.35 s clip lasts 0.175 s, so 0.24 s is past its end but short of the
  // normal one.
  run(0.24);
  EXPECT_FALSE(door.isPlaying());
}

TEST_F(AudioModuleTest, PlayOnAwakeLoopsUntilStopped) {
  AudioSource& engineHum = source("/Engine");  // a one-second loop
  run(2.5);
  EXPECT_TRUE(engineHum.isPlaying());
  EXPECT_EQ(audio_->mixer().voiceCount(), 1);
  engineHum.stop();
  run(0.02);
  EXPECT_EQ(audio_->mixer().voiceCount(), 0);
}

TEST_F(AudioModuleTest, TheListenerPauseHoldsEverySound) {
  AudioSource& door = source("/Door");
  door.play();
  AudioListener::setPaused(true);
  // One second is well beyond the clip's 0.35 s, so it can only still be playing if its position
  // was held.
  run(1.0);
  EXPECT_TRUE(door.isPlaying());
  AudioListener::setPaused(false);
  run(0.5);
  EXPECT_FALSE(door.isPlaying());
}

TEST_F(AudioModuleTest, SwitchingASourceOffSilencesIt) {
  AudioSource& engineHum = source("/Engine");
  run(0.1);
  engineHum.setEnabled(false);
  run(0.02);
  EXPECT_FALSE(engineHum.isPlaying());
  EXPECT_EQ(audio_->mixer().voiceCount(), 0);
  // Switched on again, a play-on-awake source starts again.
  engineHum.setEnabled(true);
  run(0.02);
  EXPECT_TRUE(engineHum.isPlaying());
}

TEST_F(AudioModuleTest, OneShotsPlayOverTheSourcesOwnClip) {
  AudioSource& engineHum = source("/Engine");
  engineHum.playOneShot(AudioClip{"click"}, 0.5f);
  engineHum.playOneShot(AudioClip{"door"}, 1.0f);
  run(0.02);
  EXPECT_EQ(audio_->mixer().voiceCount(), 3);
  run(0.5);
  EXPECT_EQ(audio_->mixer().voiceCount(), 1);
  EXPECT_TRUE(engineHum.isPlaying());
}

TEST_F(AudioModuleTest, AMissingClipIsLoggedOnceAndPlaysNothing) {
  AudioSource& missing = source("/Missing");
  missing.play();
  run(0.04);
  // The second play follows some frames, which tells one log line per clip from one line per
  // attempt.
  missing.play();
  run(0.04);
  EXPECT_FALSE(missing.isPlaying());
  int lines = 0;
  for (const std::string& l : Log::drain())
    if (l.find("no sound clip \"no_such_clip\"") != std::string::npos) ++lines;
  EXPECT_EQ(lines, 1);
}

}  // namespace

// A scene change frees every playing source at once; the module must forget them before
// they go (the sanitizer build catches a read of a freed source here).
TEST_F(AudioModuleTest, ASceneChangeWithPlayingSourcesLeavesNothingBehind) {
  run(0.1);
  for (int round = 0; round < 3; ++round) {
    ASSERT_EQ(engine_->scenes().loadNow(std::string(AUDIO_FIXTURES) + "/sources.json", true), "");
    run(0.1);
  }
  SceneObject* engine = SceneObject::findByPath("/Engine");
  ASSERT_NE(engine, nullptr);
  // Frees a single playing source while its scene lives on, a different path from the scene change
  // above.
  SceneObject::destroy(*engine);
  run(0.1);
  EXPECT_EQ(SceneObject::findByPath("/Engine"), nullptr);
}

// The settings panel and its companions: sound switchers, quality, keeping the screen on.
#include "FrontendGame.h"
#include "frontend/SettingControll.h"
#include "frontend/SoundOnOff.h"
#include "platform/App.h"
#include "platform/AudioSource.h"

namespace {

// Loading is left to each test instead of SetUp, because stored choices must be written before the
// panel starts and some tests bring a scene of their own.
class Settings : public ::testing::Test {
 protected:
  void load() {
    game.loadFile("frontend/settings.json");
    game.frames(1);
  }
  void store(int sound, int quality, int control) {
    // The presence of "Set" marks the choices as made, not its value: it is 0 here and also after
    // a first start. Without the key the panel would write its defaults over the three numbers
    // below.
    PrefsStore::setInt("Set", 0);
    PrefsStore::setInt("Sound", sound);
    PrefsStore::setInt("Quality", quality);
    PrefsStore::setInt("Control", control);
  }
  SettingControll& settings() { return game.component<SettingControll>("/Settings"); }
  // Reads the enabled flag of the source, so a source that is enabled but not playing counts as
  // audible.
  bool audible(const std::string& path) { return game.component<AudioSource>(path).enabled(); }
  // The indicators low, medium, high and the lights with and without shadow, as on/off.
  std::vector<bool> qualityShown() {
    return {game.on("/Canvas/Low"), game.on("/Canvas/Medium"), game.on("/Canvas/High"), game.on("/SunWithShadow"),
            game.on("/Sun")};
  }
  FrontendGame game;
};

TEST_F(Settings, TheFirstStartWritesTheDefaultsAndAppliesThem) {
  load();
  EXPECT_EQ(game.prefInt("Set"), 0);
  EXPECT_EQ(game.prefInt("Sound"), 1);
  EXPECT_EQ(game.prefInt("Quality"), 3);
  EXPECT_EQ(game.prefInt("Control"), 1);
  EXPECT_TRUE(audible("/Sounds/Music") && audible("/Sounds/Engine"));
  EXPECT_TRUE(game.on("/Canvas/SoundOn"));
  EXPECT_FALSE(game.on("/Canvas/SoundOff"));
  // Quality 3 lights the medium indicator and the light without shadow, and the same number
  // becomes the quality level below.
  EXPECT_EQ(qualityShown(), (std::vector<bool>{false, true, false, false, true}));
  EXPECT_EQ(QualitySettings::level(), 3);
  EXPECT_FALSE(game.on("/Canvas/Wheel"));
  // Control 1 shows the left and right buttons in place of the wheel.
  EXPECT_TRUE(game.on("/Canvas/Left") && game.on("/Canvas/Right"));
  EXPECT_FALSE(PrefsStore::hasKey("control")) << "the carried progress key is another key";
}

// The first three fields are written to the store; the others are what the scene must show after
// loading.
struct ApplyCase {
  int sound, quality, control;
  bool soundOn;
  std::vector<bool> qualityShown;  // low, medium, high, shadow light, shadowless light
  int qualityLevel;
  bool wheel;
};

class StoredSettings : public Settings, public ::testing::WithParamInterface<ApplyCase> {};

TEST_P(StoredSettings, AreLoadedAndApplied) {
  const ApplyCase c = GetParam();
  // None of the stored qualities applies level 1, so a changed level is the panel's work, and the
  // case with quality 4 can show that 1 stays.
  QualitySettings::setLevel(1);
  store(c.sound, c.quality, c.control);
  load();
  EXPECT_EQ(audible("/Sounds/Music"), c.soundOn);
  EXPECT_EQ(game.on("/Canvas/SoundOn"), c.soundOn);
  EXPECT_EQ(game.on("/Canvas/SoundOff"), !c.soundOn);
  EXPECT_EQ(qualityShown(), c.qualityShown);
  EXPECT_EQ(QualitySettings::level(), c.qualityLevel);
  EXPECT_EQ(game.on("/Canvas/Wheel"), c.wheel);
  // The wheel and the buttons exclude each other. Only control 0 gives the wheel: the case with 7
  // expects the buttons, just as 1 does.
  EXPECT_EQ(game.on("/Canvas/Left"), !c.wheel);
  // The static keeps the stored number itself, so a 2 stays 2 although the panel treats it as
  // plain on.
  EXPECT_EQ(SettingControll::soundI, c.sound);
}

// A quality other than 0, 3 and 5 leaves indicators, lights (all on in the scene) and level alone.
INSTANTIATE_TEST_SUITE_P(Choices, StoredSettings,
                         ::testing::Values(ApplyCase{0, 0, 0, false, {true, false, false, false, true}, 0, true},
                                           ApplyCase{1, 5, 1, true, {false, false, true, true, false}, 5, false},
                                           ApplyCase{2, 3, 7, true, {false, true, false, false, true}, 3, false},
                                           ApplyCase{1, 4, 0, true, {true, true, true, true, true}, 1, true}));

TEST_F(Settings, SoundTwoIsOnForThePanelButOffForTheSimpleAdjuster) {
  store(2, 3, 1);
  load();
  EXPECT_TRUE(audible("/Sounds/Music"));
  EXPECT_TRUE(game.on("/Canvas/SoundOn"));
  // The same stored 2 leaves this source disabled, so the two readers of "Sound" agree on 0 and 1
  // but not on every number.
  EXPECT_FALSE(audible("/Ambient"));
}

TEST_F(Settings, TheSimpleAdjusterLeavesItsSourceWithoutAStoredChoice) {
  // The scene has no settings panel, which would store a default "Sound" of 1 and so supply the
  // very choice that must be absent.
  game.loadJson(R"({ "name": "S", "objects": [
    { "name": "Ambient", "components": [ { "type": "AudioSource" }, { "type": "SimpleSoundAdjustMent", "AS": "/Ambient" } ] } ] })");
  game.frames(1);
  EXPECT_TRUE(audible("/Ambient"));
  PrefsStore::setInt("Sound", 0);
  game.frames(1);
  EXPECT_TRUE(audible("/Ambient")) << "applied only when it starts";
}

TEST_F(Settings, AChoiceReachesStoreAndSceneOnlyThroughSave) {
  load();
  // The choices 5, 0 and 0 all differ from the first-start defaults 3, 1 and 1, so each write by
  // saveit() can be told from a value that was already there.
  settings().setquality(5);
  settings().setSoundI(0);
  settings().setccontrol(0);
  // The setters only hold the choice: the store still has the default 3 and the high indicator
  // stays off until saveit().
  EXPECT_EQ(game.prefInt("Quality"), 3);
  EXPECT_FALSE(game.on("/Canvas/High"));
  settings().saveit();
  EXPECT_EQ(game.prefInt("Quality"), 5);
  EXPECT_EQ(game.prefInt("Sound"), 0);
  EXPECT_EQ(game.prefInt("Control"), 0);
  EXPECT_TRUE(game.on("/Canvas/High"));
  EXPECT_TRUE(game.on("/SunWithShadow"));
  EXPECT_FALSE(audible("/Sounds/Engine"));
  EXPECT_TRUE(game.on("/Canvas/Wheel"));
}

TEST_F(Settings, TheToggleKeepsItsOwnState) {
  store(0, 3, 1);
  load();  // the settings have muted the list
  SoundOnOff& toggle = game.component<SoundOnOff>("/Sounds");
  toggle.onOff();
  EXPECT_FALSE(audible("/Sounds/Music")) << "first press mutes again: no audible change";
  // The toggle's value turns true with the press that mutes and false with the one that unmutes.
  // It never looks at the sources, so after a mute by the panel it takes two presses to hear
  // sound.
  EXPECT_TRUE(toggle.value);
  toggle.onOff();
  EXPECT_TRUE(audible("/Sounds/Music"));
  EXPECT_FALSE(toggle.value);
}

TEST_F(Settings, ASecondKeepAwakeRemovesItsOwnObject) {
  App::setScreenNeverSleeps(false);
  game.loadJson(R"({ "name": "A", "objects": [ { "name": "Awake", "components": [ { "type": "StayAwake" } ] } ] })");
  // This frame lets the first keeper start before the second scene arrives; the order decides
  // which of the two stays.
  game.frames(1);
  game.loadJson(R"({ "name": "B", "objects": [ { "name": "Awake2", "components": [ { "type": "StayAwake" } ] } ] })");
  game.frames(1);
  // The first object outlives the load of scene B, and the newcomer is the one removed.
  EXPECT_NE(SceneObject::findByPath("/Awake"), nullptr);
  EXPECT_EQ(SceneObject::findByPath("/Awake2"), nullptr);
  EXPECT_TRUE(App::screenNeverSleeps());
}

}  // namespace

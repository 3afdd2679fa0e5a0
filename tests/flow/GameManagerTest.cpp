// The level controller: level start, completion and unlocking, failure, pause, and the ways
// out of a level.
#include <cmath>
#include <vector>

#include "FlowGame.h"
#include "flow/LevelManager.h"
#include "platform/App.h"
#include "platform/AudioSource.h"
#include "platform/HudMarkerManager.h"
#include "platform/Image.h"
#include "platform/MeshRenderer.h"
#include "platform/RectTransform.h"
#include "platform/Time.h"
#include "platform/TweenAnimation.h"
#include "progress/Preferences.h"

namespace {

using Ads = std::vector<std::string>;

class LevelController : public ::testing::Test {
 protected:
  // Starts the game scene at `level` with `unlocked` levels and a stored vehicle pose.
  void startLevel(int level, int unlocked = 12) {
    // Both values go into the store before the scene loads, because the controller reads them as
    // it starts.
    PrefsStore::setInt("level", level);
    PrefsStore::setInt("levelUnlock", unlocked);
    game.loadFile("flow/game.json");
    game.frames(1);
    // Cleared after the first frame, so the messages a test reads come from its own steps and not
    // from the level start.
    game.clearLog();
  }
  // Looks the controller up on each call, so no reference to one from an earlier scene is kept.
  GameManager& gm() { return game.component<GameManager>("/GameManager"); }
  bool on(const std::string& path) { return game.object(path).activeSelf(); }
  bool hudDrawing() { return game.component<HudMarkerManager>("/Hud").drawing; }
  Ads adsSinceClear() { return game.ads(); }

  // The test framework builds a new fixture for every test, so each one gets a new game and the
  // static flags are cleared by FlowGame's constructor.
  FlowGame game;
};

// ---------------------------------------------------------------- level start

TEST_F(LevelController, StartRunsTimeAndFadesInFromBlackBeforeTheMarkersShow) {
  // Stands for a run that was left while paused; the start itself has to set the scale back to 1.
  Time::setTimeScale(0.0f);
  startLevel(3);
  EXPECT_EQ(Time::timeScale(), 1.0f);
  EXPECT_FALSE(AudioListener::paused());
  EXPECT_FALSE(hudDrawing());
  game.seconds(1.9);
  EXPECT_TRUE(on("/Canvas/Black"));
  // The fade is linear over 2 s, so after 1.9 s the black has 1 - 1.9 / 2 = 0.05 of its opacity
  // left.
  EXPECT_NEAR(game.component<Image>("/Canvas/Black").color.a, 0.05f, 0.02f);
  EXPECT_FALSE(hudDrawing());
  game.seconds(0.2);
  EXPECT_FALSE(on("/Canvas/Black"));
  EXPECT_TRUE(hudDrawing());
}

TEST_F(LevelController, WithoutTheOverlayTheMarkersStillWaitForTheFade) {
  PrefsStore::setInt("level", 3);
  // Loaded by hand and not through startLevel, which would clear the log and with it the message
  // checked below.
  game.loadFile("flow/game_no_overlay.json");
  game.frames(1);
  EXPECT_TRUE(game.logged("GameManager: blackscreen is not set on /GameManager"));
  EXPECT_FALSE(hudDrawing());
  game.seconds(1.9);
  EXPECT_FALSE(hudDrawing()) << "only the picture of the fade is missing, not its 2 s";
  game.seconds(0.2);
  EXPECT_TRUE(hudDrawing());
}

TEST_F(LevelController, StartClearsTheFlagsOfTheLastRun) {
  // Set after the fixture's constructor has cleared the flags, so that the start has something to
  // reset.
  GameManager::non_reapeatLC = true;
  GameManager::completelevelcheck = true;
  startLevel(3);
  EXPECT_FALSE(GameManager::non_reapeatLC);
  EXPECT_FALSE(gm().isOver);
  EXPECT_TRUE(GameManager::completelevelcheck) << "kept until next or main menu consumes it";
  // Compares addresses: the controller must hold the very component in the scene, not just one
  // that looks the same.
  EXPECT_EQ(gm().levelManager, &game.component<LevelManager>("/LevelManager")) << "found when unset";
}

struct PaintCase {
  bool chosen;  // "idC" stored
  int colour;   // "C"
  const char* material;
};

class StoredPaint : public LevelController, public ::testing::WithParamInterface<PaintCase> {};

TEST_P(StoredPaint, IsAppliedToEveryPartAtStart) {
  const PaintCase c = GetParam();
  // When no choice was made the key is left absent instead of being stored as 0.
  if (c.chosen) PrefsStore::setInt("idC", 1);
  PrefsStore::setInt("C", c.colour);
  startLevel(1);
  EXPECT_EQ(game.component<MeshRenderer>("/Vehicle/Body").material.id, c.material);
  EXPECT_EQ(game.component<MeshRenderer>("/Vehicle/Cabin").material.id, c.material);
  EXPECT_TRUE(on("/Canvas/Black")) << "painted before the fade-in ends";
}

// Colours 1 to 3 each have a material. The unknown 7 falls back to yellow, and the last row gives
// yellow for colour 3 because without a stored choice the colour is ignored.
INSTANTIATE_TEST_SUITE_P(Colours, StoredPaint,
                         ::testing::Values(PaintCase{true, 1, "paint-yellow"}, PaintCase{true, 2, "paint-white"},
                                           PaintCase{true, 3, "paint-red"}, PaintCase{true, 7, "paint-yellow"},
                                           PaintCase{false, 3, "paint-yellow"}));

TEST_F(LevelController, ChangingThePaintStoresTheChoice) {
  startLevel(1);
  gm().changematerial(2);
  EXPECT_EQ(game.component<MeshRenderer>("/Vehicle/Cabin").material.id, "paint-white");
  EXPECT_EQ(game.prefInt("idC"), 1);
  EXPECT_EQ(game.prefInt("C"), 2);
}

TEST_F(LevelController, AnUnknownPaintOnAFreshInstallOnlyMarksTheChoice) {
  startLevel(1);
  gm().changematerial(4);
  EXPECT_EQ(game.prefInt("idC"), 1);
  // prefInt answers -999 for a missing key, so the 1 shows that a colour really is stored, though
  // not the 4 that was asked for.
  EXPECT_EQ(game.prefInt("C"), 1);
  EXPECT_EQ(game.component<MeshRenderer>("/Vehicle/Body").material.id, "paint-yellow");
}

TEST_F(LevelController, WithoutPartsAValidPaintIsNotStored) {
  startLevel(1);
  gm().exparts.clear();
  gm().changematerial(3);
  // Paint 3 is valid, but with no part to put it on the stored colour stays at 1.
  EXPECT_EQ(game.prefInt("C"), 1);
}

// ---------------------------------------------------------------- completion

struct CompletionCase {
  int level, unlocked;  // before
  int levelAfter, unlockedAfter;
  bool wrapped;  // completelevelcheck
};

class Completion : public LevelController, public ::testing::WithParamInterface<CompletionCase> {};

TEST_P(Completion, WritesTheFlagAndUnlocksOnlyFromTheHighestLevel) {
  const CompletionCase c = GetParam();
  startLevel(c.level, c.unlocked);
  gm().LevelComplete();
  // The flag belongs to the level just played, not to the one stored afterwards: completing level
  // 12 writes "Level12" although the stored level becomes 1.
  EXPECT_EQ(game.prefInt("Level" + std::to_string(c.level)), 1);
  EXPECT_EQ(Preferences::Instance().LevelUnlock(), c.unlockedAfter);
  EXPECT_EQ(Preferences::Instance().Level(), c.levelAfter);
  EXPECT_EQ(GameManager::completelevelcheck, c.wrapped);
  EXPECT_TRUE(GameManager::non_reapeatLC);
  EXPECT_TRUE(on("/Canvas/LevelComplete"));
  EXPECT_TRUE(on("/Canvas/GamePlay")) << "the game panel stays";
  // The lists are compared whole, so the order of the requests matters as well as their number.
  EXPECT_EQ(adsSinceClear(), (Ads{"ShowYS", "ShowBanner"}));
}

// Completing 3 with 3 unlocked opens 4, while replaying 2 with 4 unlocked opens nothing. Level 12
// has no successor: the stored level wraps to 1, the flag is raised and the unlocked count stays
// as it was, be it 12 or 5.
INSTANTIATE_TEST_SUITE_P(Levels, Completion,
                         ::testing::Values(CompletionCase{3, 3, 3, 4, false}, CompletionCase{2, 4, 2, 4, false},
                                           CompletionCase{11, 11, 11, 12, false}, CompletionCase{12, 12, 1, 12, true},
                                           CompletionCase{12, 5, 1, 5, true}));

TEST_F(LevelController, CompletionStoresThePoseHidesTheMarkersAndFillsTheStar) {
  startLevel(4);
  // Waits out the 2 s fade so that the markers are showing; otherwise the check that completion
  // hides them would pass without it.
  game.seconds(2.1);
  game.object("/Vehicle").setPosition({1.0f, 2.0f, 3.0f});
  gm().LevelComplete();
  EXPECT_FLOAT_EQ(game.prefFloat("px"), 1.0f);
  // Only x and z follow the vehicle here. Its y was set to 2, yet the stored height is -7.42.
  EXPECT_FLOAT_EQ(game.prefFloat("py"), -7.42f);
  EXPECT_FLOAT_EQ(game.prefFloat("pz"), 3.0f);
  EXPECT_FALSE(hudDrawing());
  Image& star = game.component<Image>("/Canvas/LevelComplete/Star");
  EXPECT_EQ(star.fillAmount, 0.0f);
  game.seconds(3.0);
  // The star fills evenly over 6 s, so 3 s give 3 / 6 = 0.5. The further 3.1 s go just past the
  // end.
  EXPECT_NEAR(star.fillAmount, 0.5f, 0.01f);
  game.seconds(3.1);
  EXPECT_EQ(star.fillAmount, 1.0f);
}

TEST_F(LevelController, CompletingLevelFiveStoresTheStartPoseAndNextStoresThePresentOne) {
  startLevel(5);
  game.object("/Vehicle").setPosition({1.0f, 2.0f, 3.0f});
  gm().LevelComplete();
  // Level 5 is a special case: completion ignores where the vehicle stands, at x 1 and z 3, and
  // stores a fixed pose. btn_Next then overwrites that with the present position.
  EXPECT_FLOAT_EQ(game.prefFloat("px"), -85.8f);
  EXPECT_FLOAT_EQ(game.prefFloat("pz"), -32.33f);
  EXPECT_FLOAT_EQ(game.prefFloat("ry"), 0.0f);
  gm().btn_Next();
  EXPECT_EQ(Preferences::Instance().Level(), 6);
  EXPECT_FLOAT_EQ(game.prefFloat("px"), 1.0f);
  EXPECT_FLOAT_EQ(game.prefFloat("pz"), 3.0f);
}

TEST_F(LevelController, ADelayedCompletionWaitsItsGameTime) {
  startLevel(2);
  gm().latelevelcomplete(1.0f);
  // The two waits stop at 0.9 s and 1.1 s, on either side of the 1 s delay.
  game.seconds(0.9);
  EXPECT_FALSE(on("/Canvas/LevelComplete"));
  game.seconds(0.2);
  EXPECT_TRUE(on("/Canvas/LevelComplete"));
}

// ---------------------------------------------------------------- failure and completion exclude each other

TEST_F(LevelController, FailureShowsTheGameOverPanel) {
  startLevel(2);
  // Pausing first opens the pause panel, so the test can see that failure closes it. It also
  // accounts for the ShowPause in the list of ads.
  gm().btn_pause();
  gm().GameOver();
  EXPECT_TRUE(gm().isOver);
  EXPECT_FALSE(on("/Canvas/GamePlay"));
  EXPECT_FALSE(on("/Canvas/Pause"));
  EXPECT_TRUE(on("/Canvas/GameOver"));
  EXPECT_FALSE(hudDrawing());
  EXPECT_EQ(adsSinceClear(), (Ads{"ShowPause", "ShowDie"}));
}

TEST_F(LevelController, AfterFailureCompletionOnlyAsksForItsAds) {
  startLevel(3, 3);
  gm().GameOver();
  gm().LevelComplete();
  gm().LevelComplete();
  gm().GameOver();
  EXPECT_FALSE(on("/Canvas/LevelComplete"));
  // Either a missing key or a stored value other than 1 counts as not completed.
  EXPECT_FALSE(game.hasPref("Level3") && game.prefInt("Level3") == 1);
  EXPECT_EQ(Preferences::Instance().LevelUnlock(), 3);
  EXPECT_FALSE(GameManager::non_reapeatLC);
  // Whichever outcome comes first wins the level, but every call still asks for its ads: two
  // failures give two ShowDie, and two completions give two pairs.
  EXPECT_EQ(adsSinceClear(), (Ads{"ShowDie", "ShowYS", "ShowBanner", "ShowYS", "ShowBanner", "ShowDie"}));
}

TEST_F(LevelController, AfterCompletionFailureOnlyAsksForItsAd) {
  startLevel(3, 3);
  gm().LevelComplete();
  gm().GameOver();
  gm().LevelComplete();
  EXPECT_FALSE(gm().isOver);
  EXPECT_TRUE(on("/Canvas/GamePlay"));
  EXPECT_FALSE(on("/Canvas/GameOver"));
  EXPECT_EQ(Preferences::Instance().LevelUnlock(), 4) << "unlocked once";
  EXPECT_EQ(adsSinceClear(), (Ads{"ShowYS", "ShowBanner", "ShowDie", "ShowYS", "ShowBanner"}));
}

// ---------------------------------------------------------------- pause and resume

TEST_F(LevelController, PauseStopsGameTimeAndTheTrainSoundsForGood) {
  startLevel(2);
  // Runs past the fade so that the markers are drawn before the pause hides them.
  game.seconds(2.1);
  EXPECT_TRUE(game.component<AudioSource>("/Sounds/Train").isPlaying());
  game.click("/Canvas/GamePlay/Pause");
  EXPECT_EQ(Time::timeScale(), 0.0f);
  EXPECT_FALSE(on("/Canvas/GamePlay"));
  EXPECT_TRUE(on("/Canvas/Pause"));
  EXPECT_FALSE(hudDrawing());
  EXPECT_FALSE(game.component<AudioSource>("/Sounds/Train").isPlaying());
  EXPECT_FALSE(game.component<AudioSource>("/Sounds/Horn").isPlaying());
  // The train sounds are stopped one by one while the listener is left running, which is why
  // resuming does not bring them back.
  EXPECT_FALSE(AudioListener::paused());
  // Scheduled while time stands still: the 1 s run below uses up none of its 0.1 s, and the 0.2 s
  // after resuming is enough to complete the level.
  gm().latelevelcomplete(0.1f);
  const double paused = Time::time();
  game.seconds(1.0);
  // An exact comparison is right here, as a stopped clock must not move at all.
  EXPECT_EQ(Time::time(), paused);
  EXPECT_FALSE(on("/Canvas/LevelComplete")) << "delayed calls wait while paused";

  game.click("/Canvas/Pause/Resume");
  EXPECT_EQ(Time::timeScale(), 1.0f);
  EXPECT_TRUE(on("/Canvas/GamePlay"));
  EXPECT_FALSE(on("/Canvas/Pause"));
  EXPECT_TRUE(hudDrawing());
  EXPECT_FALSE(game.component<AudioSource>("/Sounds/Train").isPlaying()) << "not restarted";
  game.seconds(0.2);
  EXPECT_TRUE(on("/Canvas/LevelComplete"));
  EXPECT_EQ(adsSinceClear(), (Ads{"ShowPause", "ShowYS", "ShowBanner"}));
}

// ---------------------------------------------------------------- ways out of a level

TEST_F(LevelController, NextRaisesTheLevelStoresThePoseAndGoesThroughTheLoadingScreen) {
  startLevel(3);
  game.object("/Vehicle").setPosition({4.0f, 0.0f, 5.0f});
  game.click("/Canvas/LevelComplete/Next");  // the panel is off: a player cannot press it yet
  EXPECT_EQ(game.scene(), "Game");
  gm().btn_Next();
  EXPECT_EQ(Preferences::Instance().Level(), 4);
  EXPECT_FLOAT_EQ(game.prefFloat("px"), 4.0f);
  EXPECT_FLOAT_EQ(game.prefFloat("pz"), 5.0f);
  // The switch of scene is looked for only after a frame has run, whereas the level and pose are
  // already stored when btn_Next returns.
  game.frames(1);
  EXPECT_EQ(game.scene(), "LoadingScene");
  EXPECT_EQ(adsSinceClear(), (Ads{"ShowYS"}));
}

TEST_F(LevelController, NextAfterTheLastLevelStartsLevelOneWithoutRaisingIt) {
  startLevel(12);
  // Completing level 12 has already set the stored level to 1 and raised completelevelcheck. Next
  // uses up that flag instead of adding one, which would have started level 2.
  gm().LevelComplete();
  game.object("/Vehicle").setPosition({4.0f, 0.0f, 5.0f});
  game.click("/Canvas/LevelComplete/Next");
  EXPECT_EQ(Preferences::Instance().Level(), 1);
  EXPECT_FALSE(GameManager::completelevelcheck);
  // The vehicle was moved after the completion, so finding 4 here would mean that Next had stored
  // the pose again.
  EXPECT_NE(game.prefFloat("px"), 4.0f) << "the pose was stored on completion";
  EXPECT_EQ(game.scene(), "LoadingScene");
}

TEST_F(LevelController, NextStopsAtTheLastLevelOfTheList) {
  startLevel(12);
  // Pressed without a completion, so the flag is down and the level would normally rise; it has to
  // stop at 12 instead of reaching 13.
  gm().btn_Next();
  EXPECT_EQ(Preferences::Instance().Level(), 12);
}

TEST_F(LevelController, ReplayAfterTheLastLevelStartsLevelOne) {
  startLevel(12);
  gm().LevelComplete();
  game.object("/Vehicle").setPosition({6.0f, 0.0f, 7.0f});
  gm().btn_Replay();
  game.frames(1);
  EXPECT_EQ(Preferences::Instance().Level(), 1);
  // Unlike Next after the last level, Replay stores the present pose, so the move made after
  // completion is kept.
  EXPECT_FLOAT_EQ(game.prefFloat("px"), 6.0f);
  EXPECT_EQ(game.scene(), "LoadingScene");
  EXPECT_EQ(adsSinceClear(), (Ads{"ShowYS", "ShowBanner"})) << "from the completion only";
}

TEST_F(LevelController, MainMenuFromAPausedGameRunsTimeAndLeavesAfterHalfASecond) {
  startLevel(12);
  // Completion at level 12 raises the flag and the pause sets the time scale to 0, so there is
  // something for btn_MainMenu to undo in both.
  gm().LevelComplete();
  gm().btn_pause();
  game.object("/Vehicle").setPosition({8.0f, 0.0f, 9.0f});
  gm().btn_MainMenu();
  EXPECT_EQ(Time::timeScale(), 1.0f);
  EXPECT_FALSE(GameManager::completelevelcheck);
  EXPECT_FLOAT_EQ(game.prefFloat("px"), 8.0f);
  // 0.46 s falls short of the half second and the next 0.06 s bring it to 0.52, so the delay is
  // caught from both sides.
  game.seconds(0.46);
  EXPECT_EQ(game.scene(), "Game");
  game.seconds(0.06);
  EXPECT_EQ(game.scene(), "MainMenu");
}

// ---------------------------------------------------------------- control handlers

TEST_F(LevelController, DrivingButtonsAreDrawnOrHiddenUpToALimit) {
  startLevel(1);
  // Looks at whether the image is drawn and not at whether the object is active, since these
  // buttons are hidden by switching off their picture.
  auto drawn = [&](const char* path) { return game.component<Image>(path).enabled(); };
  gm().RCCbtnOnOff(false);
  EXPECT_FALSE(drawn("/Canvas/GamePlay/Accelerate") || drawn("/Canvas/GamePlay/Brake") ||
               drawn("/Canvas/GamePlay/Horn"));
  // The limit counts from the front of the list, so 2 reaches Accelerate and Brake and leaves Horn
  // as the call before set it.
  gm().RCCbtnOnOff(true, 2);
  EXPECT_TRUE(drawn("/Canvas/GamePlay/Accelerate") && drawn("/Canvas/GamePlay/Brake"));
  EXPECT_FALSE(drawn("/Canvas/GamePlay/Horn"));
  gm().RCCbtnOnOff(true, 0);
  // A negative limit switches nothing, so Brake remains drawn although this call asks for hiding.
  gm().RCCbtnOnOff(false, -1);
  EXPECT_TRUE(drawn("/Canvas/GamePlay/Brake"));
}

TEST_F(LevelController, ALimitBeyondTheButtonsSwitchesThoseThereAreAndSaysSo) {
  startLevel(1);
  gm().RCCbtnOnOff(false, 9);
  // Horn is the last of the three, so it being hidden shows that the whole list was switched
  // before the count ran out.
  EXPECT_FALSE(game.component<Image>("/Canvas/GamePlay/Horn").enabled());
  EXPECT_TRUE(game.logged("GameManager: RCCbtnOnOff asked for 9 buttons, RCCBtn has 3: switching those"));
}

TEST_F(LevelController, CraneButtonsAndTyresSwitchTogether) {
  startLevel(1);
  gm().towercranebtnOnOff(false);
  EXPECT_FALSE(on("/Canvas/GamePlay/CraneUp") || on("/Canvas/GamePlay/CraneDown"));
  // Each call flips the tyre animations: the first stops them and the second starts them again.
  gm().tyreonoff();
  EXPECT_FALSE(game.component<TweenAnimation>("/Tyres/Front").isPlaying());
  EXPECT_FALSE(game.component<TweenAnimation>("/Tyres/Back").isPlaying());
  gm().tyreonoff();
  EXPECT_TRUE(game.component<TweenAnimation>("/Tyres/Back").isPlaying());
}

struct SlideCase {
  // Names the handler to call; the test body compares it with the five names it knows.
  const char* op;
  float x;
  bool ads;
};

class Slides : public LevelController, public ::testing::WithParamInterface<SlideCase> {};

TEST_P(Slides, MoveTheirPanelInAFifthOfASecond) {
  const SlideCase c = GetParam();
  startLevel(1);
  RectTransform& colours = game.component<RectTransform>("/Canvas/GamePlay/Colours");
  const float from = colours.anchoredPosition.x;
  const std::string op = c.op;
  if (op == "ABmoveF") gm().ABmoveF(&colours);
  if (op == "ABmoveB") gm().ABmoveB(&colours);
  if (op == "ABmoveS") gm().ABmoveS(&colours);
  // These two are given null and the Colours panel moves all the same, so the panel they slide is
  // one the controller already holds.
  if (op == "ExmoveF") gm().ExmoveF(nullptr);
  if (op == "ExmoveB") gm().ExmoveB(nullptr);
  // Half the time, three quarters of the way: the package's default ease-out, not linear.
  game.seconds(0.1);
  // A quadratic ease-out has covered 1 - (1 - 0.5)² = 0.75 of the way at half time. A slide from 0
  // to 165 would be at 123.75, where a linear one would be at 82.5. The tolerance is one hundredth
  // of the distance.
  EXPECT_NEAR(colours.anchoredPosition.x, from + 0.75f * (c.x - from), 0.01f * std::abs(c.x - from));
  // Brings the total to 0.22 s, just past the 0.2 s slide, so the panel must sit exactly on its
  // target.
  game.seconds(0.12);
  EXPECT_FLOAT_EQ(colours.anchoredPosition.x, c.x);
  EXPECT_EQ(adsSinceClear(), c.ads ? (Ads{"ShowYS", "ShowBanner"}) : Ads{});
}

// Of the five slides only ABmoveF asks for ads; the others must leave the list empty.
INSTANTIATE_TEST_SUITE_P(Panels, Slides,
                         ::testing::Values(SlideCase{"ABmoveF", 165, true}, SlideCase{"ABmoveB", -100, false},
                                           SlideCase{"ABmoveS", -250, false}, SlideCase{"ExmoveF", -280, false},
                                           SlideCase{"ExmoveB", 200, false}));

TEST_F(LevelController, TheTreeTriggerObjectComesOnOnlyInLevelTwo) {
  startLevel(3);
  gm().ontreetrigger(&game.object("/Levels/Level1"));
  EXPECT_FALSE(on("/Levels/Level1"));
  // The level is changed in the store without loading the scene again, so the handler must read it
  // at the moment it is called.
  PrefsStore::setInt("level", 2);
  gm().ontreetrigger(&game.object("/Levels/Level1"));
  EXPECT_TRUE(on("/Levels/Level1"));
}

}  // namespace

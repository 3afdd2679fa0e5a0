// The menu's level picker: locks above the highest unlocked level.
#include "FrontendGame.h"
#include "frontend/LevelSelection.h"
#include "frontend/MainMenuUI.h"
#include "platform/App.h"
#include "platform/AudioSource.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/Time.h"
#include "progress/Preferences.h"

namespace {

// Checks how the menu's picker turns one stored number, levelUnlock, into twelve buttons with
// locks, and what choosing a level sets off. The fixture's load writes that number and the lock
// style before the first frame, so the picker starts with both. Pressing an open level stores it
// and shows the waiting signs at once, while the scene itself changes later.
class Picker : public ::testing::Test {
 protected:
  void load(int unlocked, bool multipleLocks = false) {
    PrefsStore::setInt("levelUnlock", unlocked);
    game.loadFile("frontend/levels.json");
    game.component<LevelSelection>("/Canvas/LevelSelection").multipleLocks = multipleLocks;
    game.frames(1);
  }
  std::string button(int level) { return "/Canvas/LevelSelection/Level" + std::to_string(level); }
  bool pressable(int level) { return game.component<Button>(button(level)).interactable; }
  SceneObject& lock(int level) { return game.object(button(level) + "/lock"); }
  std::string lockPicture(int level) { return lock(level).getComponent<Image>()->sprite.id; }
  FrontendGame game;
};

struct LockCase {
  int unlocked;
  bool multipleLocks;
};

class Locks : public Picker, public ::testing::WithParamInterface<LockCase> {};

TEST_P(Locks, LevelsAboveTheHighestUnlockedAreLocked) {
  const LockCase c = GetParam();
  load(c.unlocked, c.multipleLocks);
  for (int level = 1; level <= 12; ++level) {
    // With 5 unlocked, level 5 can be pressed and level 6 cannot.
    const bool locked = level > c.unlocked;
    EXPECT_EQ(pressable(level), !locked) << level;
    EXPECT_EQ(lock(level).activeSelf(), locked) << level;
    // Level 6 then shows "lock-6" with separate pictures and plain "lock" without. An open level's
    // lock is given no picture, so it keeps the fixture's "unset".
    const std::string picture = !locked ? "unset" : c.multipleLocks ? "lock-" + std::to_string(level) : "lock";
    EXPECT_EQ(lockPicture(level), picture) << level;
  }
}

// The ends of the range and a middle value: 1 locks all but the first level, and 12 leaves no lock
// at all.
INSTANTIATE_TEST_SUITE_P(Unlocked, Locks,
                         ::testing::Values(LockCase{1, false}, LockCase{5, true}, LockCase{12, false}));

TEST_F(Picker, StartRunsTimeAndHidesTheWaitingOverlay) {
  // Stopped beforehand, so the 1 read below must have been set by the picker.
  Time::setTimeScale(0.0f);
  load(1);
  EXPECT_EQ(Time::timeScale(), 1.0f);
  EXPECT_FALSE(game.on("/Canvas/PleaseWait"));
}

TEST_F(Picker, SelectingALevelStoresItBeforeTheLoadingScreen) {
  load(5);
  // Set to the opposite of what is expected, so that only the press can account for the values
  // below.
  App::setBusyIndicator(false);
  App::setBusyIndicatorStyle(App::BusyStyle::Small);
  AudioSource& click = *game.component<MainMenuUI>("/Menu").srcBtnClick;
  // Pressed directly, with no frame run, so the sound, the stored level and the indicator can be
  // read while the menu is still there.
  game.component<Button>(button(4)).click();  // the scene changes at the end of the frame
  EXPECT_EQ(click.clip.id, "click");
  EXPECT_TRUE(click.isPlaying());
  EXPECT_EQ(Preferences::Instance().Level(), 4);
  EXPECT_TRUE(App::busyIndicatorShown());
  EXPECT_EQ(App::busyIndicatorStyle(), App::BusyStyle::Large);
  game.frames(1);
  EXPECT_EQ(game.scene(), "LoadingScene");
}

TEST_F(Picker, ALockedLevelCannotBePressed) {
  load(3);
  game.click(button(4));
  // Still 1, not the 4 that was pressed.
  EXPECT_EQ(Preferences::Instance().Level(), 1);
  EXPECT_EQ(game.scene(), "MainMenu");
}

TEST_F(Picker, TheWaitingOverlayShowsWhileTheNextSceneLoads) {
  load(3);
  // Looked at before another frame runs, since the overlay belongs to the scene about to be
  // replaced.
  game.component<LevelSelection>("/Canvas/LevelSelection").btnSelectLevel(2);
  EXPECT_TRUE(game.on("/Canvas/PleaseWait"));
}

TEST_F(Picker, BackReturnsToTheMainMenu) {
  load(3);
  game.component<LevelSelection>("/Canvas/LevelSelection").btn_back();
  EXPECT_TRUE(game.on("/Canvas/MainMenu"));
  EXPECT_FALSE(game.on("/Canvas/LevelSelection"));
}

}  // namespace

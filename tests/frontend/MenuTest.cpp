// Splash, main menu and the whole road from the consent screen into the game.
#include "FrontendGame.h"
#include "frontend/LoadingScene.h"
#include "frontend/MainMenuUI.h"
#include "platform/AdBridge.h"
#include "platform/App.h"
#include "platform/AudioSource.h"
#include "platform/Button.h"
#include "platform/Time.h"
#include "progress/Preferences.h"

namespace {

using Ads = std::vector<std::string>;

// The indicator is switched off and its style set to Small first, so both expectations can hold
// only if the splash scene changed them.
TEST(Splash, ShowsTheBusyIndicatorForThreeSecondsThenTheMenu) {
  FrontendGame game;
  App::setBusyIndicator(false);
  App::setBusyIndicatorStyle(App::BusyStyle::Small);
  game.loadScene("Splash");
  game.frames(1);
  EXPECT_TRUE(App::busyIndicatorShown());
  EXPECT_EQ(App::busyIndicatorStyle(), App::BusyStyle::Large);
  // One frame has already run, so 2.9 seconds stops just short of the three, and another 0.2
  // carries the clock past them.
  game.seconds(2.9);
  EXPECT_EQ(game.scene(), "Splash");
  game.seconds(0.2);
  EXPECT_EQ(game.scene(), "MainMenu");
}

TEST(Splash, OneKeepAwakeObjectSurvivesAndTheScreenNeverSleeps) {
  FrontendGame game;
  // App keeps this flag outside the scenes, so a value left on by an earlier test would hide a
  // scene that never sets it.
  App::setScreenNeverSleeps(false);
  game.loadScene("Splash");
  game.seconds(3.1);
  EXPECT_EQ(game.scene(), "MainMenu");
  game.frames(1);
  // The exact count catches both an object lost in the scene change and a second one added by it.
  EXPECT_EQ(SceneObject::findObjectsOfType<StayAwake>(true).size(), 1u);
  EXPECT_TRUE(App::screenNeverSleeps());
}

class Menu : public ::testing::Test {
 protected:
  void SetUp() override {
    game.loadScene("MainMenu");
    game.frames(1);
    // Cleared last, so that nothing recorded while the menu loaded counts in a test.
    game.clearLog();
  }
  AudioSource& click() { return *game.component<MainMenuUI>("/Menu").srcBtnClick; }
  FrontendGame game;
};

TEST_F(Menu, LeavesAPausedGameRunningAndAudible) {
  // Time scale and listener pause are global and outlive a scene. SetUp has already loaded the
  // menu once, so it must be loaded again to show the reset.
  Time::setTimeScale(0.0f);
  AudioListener::setPaused(true);
  game.loadScene("MainMenu");
  game.frames(1);
  EXPECT_EQ(Time::timeScale(), 1.0f);
  EXPECT_FALSE(AudioListener::paused());
}

TEST_F(Menu, PlayClicksAndGoesToTheLoadingScreen) {
  game.component<Button>("/Canvas/MainMenu/Play").click();  // the scene changes at the end of the frame
  EXPECT_EQ(click().clip.id, "click");
  EXPECT_TRUE(click().isPlaying());
  // The click sound is checked before this frame, while the menu and its source still exist.
  game.frames(1);
  EXPECT_EQ(game.scene(), "LoadingScene");
}

TEST_F(Menu, ExitAsksFirstAndNoReturnsToTheMenu) {
  game.click("/Canvas/MainMenu/Help");
  EXPECT_FALSE(game.on("/Canvas/MainMenu"));
  game.component<MainMenuUI>("/Menu").btn_help_Back();
  EXPECT_TRUE(game.on("/Canvas/MainMenu"));
  game.click("/Canvas/MainMenu/Exit");
  EXPECT_TRUE(game.on("/Canvas/Exit"));
  game.click("/Canvas/Exit/No");
  EXPECT_FALSE(game.on("/Canvas/Exit"));
  EXPECT_TRUE(game.on("/Canvas/MainMenu"));
  game.click("/Canvas/MainMenu/Exit");
  game.click("/Canvas/Exit/Yes");
  // Quitting is only recorded as a request, so the test process lives on to read it.
  EXPECT_TRUE(App::quitRequested());
}

TEST_F(Menu, RemovingAdsIsStoredAndReloadsTheMenu) {
  game.object("/Canvas/MainMenu").setActive(false);
  game.click("/Canvas/MainMenu/RemoveAds");  // off: not clickable
  game.object("/Canvas/MainMenu").setActive(true);
  game.click("/Canvas/MainMenu/RemoveAds");
  EXPECT_EQ(Preferences::Instance().RemoveADS(), 1);
  EXPECT_EQ(game.scene(), "MainMenu");
  game.frames(1);
  EXPECT_TRUE(game.on("/Canvas/MainMenu"));
}

TEST_F(Menu, AdRequestsOfTheMenu) {
  MainMenuUI& menu = game.component<MainMenuUI>("/Menu");
  menu.ShowExit();
  menu.ShowYSandShowBanner();
  // The whole list is compared, so a missing, additional or reordered request fails.
  EXPECT_EQ(game.ads(), (Ads{"Exit", "ShowYS"}));
}

TEST(SceneFlow, FromConsentThroughSplashMenuAndLoadingIntoTheGame) {
  FrontendGame game;
  game.loadScene("Consent");
  game.click("/Canvas/Consent/Continue");
  // Each stage needs the scene before it, so a wrong scene ends the test here instead of failing
  // in later lookups.
  ASSERT_EQ(game.scene(), "Splash");
  game.seconds(3.1);
  ASSERT_EQ(game.scene(), "MainMenu");
  game.click("/Canvas/MainMenu/Play");
  ASSERT_EQ(game.scene(), "LoadingScene");
  game.frames(1);  // the loading screen starts the background load
  LoadingScene& loader = game.component<LoadingScene>("/Loader");
  ASSERT_TRUE(loader.async);
  // The load runs in the background, so its progress is waited for separately from the game
  // seconds stepped next.
  ASSERT_TRUE(FrontendGame::waitFor([&] { return loader.async->progress() >= 0.9f; }));
  game.seconds(9.1);
  ASSERT_TRUE(game.on("/Canvas/Continue"));
  game.click("/Canvas/Continue");
  EXPECT_EQ(game.scene(), "Game");
  EXPECT_NE(SceneObject::findByPath("/World"), nullptr);
}

}  // namespace

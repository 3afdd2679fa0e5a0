// The loading screen: a fixed 9 s bar beside the real background load of the game scene,
// which activates only when the player taps continue.
#include <fstream>
#include <sstream>

#include "FrontendGame.h"
#include "engine/runtime/SceneDirector.h"
#include "frontend/LoadingScene.h"
#include "platform/Image.h"
#include "platform/Time.h"
#include "progress/Preferences.h"

namespace {

using Ads = std::vector<std::string>;

// Plays two clocks against each other: the nine-second bar runs on game time, while the background
// load runs on real time. Continue may appear only when both are finished, so the cases make
// either one the slower, with and without the bar's picture. Game time passes only when a test
// runs frames, and waitFor runs none, so a test can finish the load without moving the bar. The
// last cases cover the advertisement placeholder and a scene that cannot be loaded.
class Loading : public ::testing::Test {
 protected:
  // Opens the loading screen; the background load starts in its first frame.
  void open(double minimumLoadSeconds = 0.0) {
    // Set before the scene is loaded, because the load begins in the first frame below.
    game.engine().scenes().setMinimumLoadSeconds(minimumLoadSeconds);
    game.loadScene("LoadingScene");
    game.frames(1);
    ASSERT_TRUE(loader().async);
  }
  // The same screen without its 9 s bar.
  void openWithoutBar(double minimumLoadSeconds) {
    game.engine().scenes().setMinimumLoadSeconds(minimumLoadSeconds);
    game.loadFile("frontend/loading_no_bar.json");
    game.frames(1);
    ASSERT_TRUE(loader().async);
    EXPECT_TRUE(game.logged("LoadingScene: fill is not set on /Loader"));
  }
  LoadingScene& loader() { return game.component<LoadingScene>("/Loader"); }
  bool offered() { return game.on("/Canvas/Continue") && game.on("/Canvas/Tip") && game.on("/Canvas/Black"); }
  float bar() { return game.component<Image>("/Canvas/Bar").fillAmount; }
  float progressBar() { return game.component<Image>("/Canvas/Progress").fillAmount; }

  FrontendGame game;
};

TEST_F(Loading, RunsGameTimeAgainAfterAReplayFromThePausePanel) {
  Time::setTimeScale(0.0f);
  game.loadScene("LoadingScene");
  game.frames(1);
  EXPECT_EQ(Time::timeScale(), 1.0f);
  game.frames(1);
  EXPECT_TRUE(loader().async);
}

TEST_F(Loading, AFastLoadStillWaitsForTheNineSecondBar) {
  open();
  // 0.9 is as far as the load gets while its activation is held back, so this means ready but not
  // yet entered.
  ASSERT_TRUE(FrontendGame::waitFor([&] { return loader().async->progress() >= 0.9f; }));
  game.seconds(2.0);
  EXPECT_EQ(progressBar(), 1.0f);
  // The frame run by open counts too: 0.02 + 2.0 = 2.02 s of 9, or about 0.22.
  EXPECT_NEAR(bar(), 2.02f / 9.0f, 0.01f);
  // Reaches 8.92 s, just short of the bar's end; the 0.2 s further on pass it at 9.12 s.
  game.seconds(6.9);
  EXPECT_FALSE(offered());
  EXPECT_FALSE(loader().async->isDone()) << "held back";
  game.seconds(0.2);
  EXPECT_TRUE(offered());
  EXPECT_EQ(bar(), 1.0f);
  // Both flags are down again once the offer is made, so later frames do not make it a second
  // time.
  EXPECT_FALSE(loader().allow1 || loader().allow2) << "offered once";
  game.clearLog();
  game.click("/Canvas/Continue");
  EXPECT_EQ(game.scene(), "Game");
  EXPECT_EQ(game.ads(), (Ads{"ShowBanner", "ShowYS"}));
}

TEST_F(Loading, ASlowLoadOffersContinueAsSoonAsItIsReady) {
  // Two seconds of real time, while 9.5 game seconds of frames are expected to run faster than
  // that. The assertion on progress guards this: on a machine too slow for it the test stops
  // there.
  open(2.0);
  game.seconds(9.5);
  ASSERT_LT(loader().async->progress(), 0.9f) << "the load outlasts the bar";
  EXPECT_TRUE(loader().allow1);
  EXPECT_FALSE(offered());
  EXPECT_LT(progressBar(), 1.0f);
  ASSERT_TRUE(FrontendGame::waitFor([&] { return loader().async->progress() >= 0.9f; }));
  // The wait ran no frames, so the screen needs a few to notice that the load is ready.
  game.frames(4);
  EXPECT_TRUE(offered());
  EXPECT_EQ(progressBar(), 1.0f);
  EXPECT_EQ(game.scene(), "LoadingScene");
  game.click("/Canvas/Continue");
  EXPECT_EQ(game.scene(), "Game");
}

// Without the bar only its picture goes: continue still waits for its 9 s and for the load.
TEST_F(Loading, WithoutTheBarAFastLoadStillWaitsNineSeconds) {
  openWithoutBar(0.0);
  ASSERT_TRUE(FrontendGame::waitFor([&] { return loader().async->progress() >= 0.9f; }));
  // Reaches 8.82 s with the opening frame; the next step ends at 9.12 s.
  game.seconds(8.8);
  EXPECT_FALSE(offered());
  game.seconds(0.3);
  EXPECT_TRUE(offered());
  game.click("/Canvas/Continue");
  EXPECT_EQ(game.scene(), "Game");
}

TEST_F(Loading, WithoutTheBarASlowLoadIsStillWaitedFor) {
  openWithoutBar(2.0);
  game.seconds(9.5);
  ASSERT_LT(loader().async->progress(), 0.9f) << "the load outlasts the bar's time";
  // The nine seconds have been counted although there is no bar to fill, and only the load is
  // still missing.
  EXPECT_TRUE(loader().allow1);
  EXPECT_FALSE(offered());
  ASSERT_TRUE(FrontendGame::waitFor([&] { return loader().async->progress() >= 0.9f; }));
  game.frames(4);
  EXPECT_TRUE(offered());
}

struct AdCase {
  int removeAds, id;
  bool placeholderShown;
};

class AdPlaceholder : public Loading, public ::testing::WithParamInterface<AdCase> {};

TEST_P(AdPlaceholder, HidesOnlyWhenAdsAreRemovedAndTheVariantIsNotOne) {
  // Stored before the scene is loaded, since the placeholder is checked straight after the load
  // with no frame run.
  Preferences::Instance().RemoveADS(GetParam().removeAds);
  std::ifstream file(TestGame::fixturePath("frontend/assets/scenes/LoadingScene.json"));
  std::stringstream text;
  text << file.rdbuf();
  std::string scene = text.str();
  // The text replaced is seven characters long, and an id of 2 turns it into "id": 2. The fixture
  // must keep this exact spelling: if it is not found, replace throws.
  scene.replace(scene.find("\"id\": 1"), 7, "\"id\": " + std::to_string(GetParam().id));
  game.loadJson(scene);
  EXPECT_EQ(game.on("/Canvas/Ad"), GetParam().placeholderShown);
}

// Only the last case meets both conditions; each of the others lacks at least one.
INSTANTIATE_TEST_SUITE_P(Variants, AdPlaceholder,
                         ::testing::Values(AdCase{0, 1, true}, AdCase{0, 2, true}, AdCase{1, 1, true},
                                           AdCase{1, 2, false}));

// A game scene that cannot be loaded is said once and the player goes back to the menu
// instead of waiting on a continue that leads nowhere.
TEST_F(Loading, AMissingGameSceneIsSaidOnceAndLeadsBackToTheMenu) {
  game.loadJson(R"({ "name": "LoadingScene", "objects": [
    { "name": "Loader", "components": [ { "type": "LoadingScene", "level": "NoSuchScene" } ] } ] })");
  game.frames(1);
  // This reference is used only before the ten seconds below, which end in another scene.
  LoadingScene& l = loader();
  ASSERT_TRUE(FrontendGame::waitFor([&] { return !l.async->error().empty(); }));
  EXPECT_FALSE(l.allow2) << "nothing to continue to";
  // Runs past the nine seconds, so a message repeated on later frames or at the bar's end would
  // show in the count.
  game.seconds(10.0);
  int lines = 0;
  for (const std::string& line : game.log())
    lines += line.rfind("LoadingScene: the scene \"NoSuchScene\" cannot be loaded", 0) == 0;
  EXPECT_EQ(lines, 1);
  EXPECT_EQ(SceneManager::activeSceneName(), "MainMenu");
}

}  // namespace

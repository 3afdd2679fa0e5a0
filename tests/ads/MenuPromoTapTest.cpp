// The promo icon and the interstitial of the shipped main menu, played with a player's taps
// through the UI's hit tests, against a loopback promo server: a promo whose picture did not
// arrive is hidden, takes no tap and opens nothing; and opening a store page never waits for
// the opener program.

#include "AdsTestSupport.h"

#include "ads/AdsComponents.h"
#include "ads/CrossPromo.h"
#include "ads/PromoIcon2.h"
#include "engine/runtime/SceneDirector.h"
#include "engine/ui/UiSystem.h"
#include "engine/web/WebLimits.h"
#include "flow/FlowComponents.h"
#include "frontend/FrontendComponents.h"
#include "platform/App.h"
#include "platform/Canvas.h"
#include "platform/CanvasGroup.h"
#include "platform/RawImage.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

const std::string kIcon = "/Canvas/PromoIcon";
const std::string kPanel = "/PromoCanvas/Interstitial";
const std::string kGo = "/PromoCanvas/Interstitial/Card/Go";
const std::string kMoreGames = "/Canvas/MainMenu/MoreGames";

// A picture the server sends in place of a promo image.
struct BadImage {
  const char* name;
  std::function<void(LoopbackServer&, const std::string& path)> route;
};

std::vector<BadImage> badImages() {
  return {
      {"missing", [](LoopbackServer& s, const std::string& path) { s.fail(path, 404); }},
      {"not a picture", [](LoopbackServer& s, const std::string& path) { s.serve(path, "<html>", "image/png"); }},
      {"huge header",
       [](LoopbackServer& s, const std::string& path) {
         std::string png = makePng(2, 2, 1, 2, 3);
         png[16] = png[20] = '\x7f';  // IHDR: about 2 billion pixels each way
         s.serve(path, png, "image/png");
       }},
      {"cut short", [](LoopbackServer& s,
                       const std::string& path) { s.serve(path, makePng(2, 2, 1, 2, 3).substr(0, 12), "image/png"); }},
  };
}

// The main menu as the game ships it, in a headless game of its own with the UI taking taps.
class Menu {
 public:
  explicit Menu(EngineConfig config)
      : game({registerFlowComponents, registerFrontendComponents, registerAdsComponents}, std::move(config)) {
    game.engine().addModule(&ui);
  }
  ~Menu() { game.engine().removeModule(&ui); }

  PromoIcon2& icon() { return game.component<PromoIcon2>(kIcon); }
  CrossPromo& panel() { return game.component<CrossPromo>(kPanel); }
  float iconAlpha() { return game.component<CanvasGroup>(kIcon).alpha; }
  bool panelShown() {
    return game.component<Canvas>("/PromoCanvas").enabled() && game.component<CanvasGroup>(kPanel).alpha == 1.0f;
  }

  // A finger down and up on the middle of a UI element, over two frames; false when the
  // element is not laid out at all.
  bool tap(const std::string& path) {
    Vec2 centre;
    if (!ui.centreOf(game.object(path), centre)) return false;
    ui.pointer({1, PointerPhase::Down, centre});
    game.frames(1);
    ui.pointer({1, PointerPhase::Up, centre});
    game.frames(1);
    return true;
  }
  bool laidOut(const std::string& path) {
    Vec2 centre;
    return ui.centreOf(game.object(path), centre);
  }

  TestGame game;
  UiSystem ui;
};

class MenuPromoTapTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WebBackend::setLimits(WebLimits{});
    server.serve("/good.png", makePng(2, 2, 40, 80, 120), "image/png");
  }

  // Opens the menu with both feeds offering one game whose picture lies at imagePath, and
  // runs it until both promos are done fetching.
  void openMenu(const std::string& imagePath, const std::string& link = kLink, bool headless = true) {
    CrossPromo::pickGame = 0;
    PromoIcon2::pickGame = 0;
    const FeedGame offered{1, "Other game", server.url(imagePath), link};
    server.serve(kIconFeedAndroid, promoFeed(1, {offered}));
    server.serve(kInterstitialFeed, promoFeed(1, {offered}));
    EngineConfig config = configFor(server);
    config.headless = headless;
    menu.reset();
    menu = std::make_unique<Menu>(config);
    ASSERT_EQ(menu->game.engine().scenes().loadNow("MainMenu"), "");
    ASSERT_TRUE(framesUntil(menu->game, [&] {
      return menu->icon().runningSequences() == 0 && menu->panel().runningSequences() == 0;
    })) << "the promos never settled";
    App::drainOpened();
  }

  static constexpr const char* kLink = "https://store.example/other";
  LoopbackServer server;
  std::unique_ptr<Menu> menu;
};

TEST_F(MenuPromoTapTest, TheIconWithItsPictureInOpensItsGameOnATap) {
  openMenu("/good.png");
  EXPECT_EQ(menu->iconAlpha(), 1.0f);
  EXPECT_TRUE(menu->game.component<RawImage>(kIcon).enabled());
  ASSERT_TRUE(menu->tap(kIcon));
  EXPECT_EQ(App::drainOpened(), std::vector<std::string>{kLink});
}

TEST_F(MenuPromoTapTest, AnIconWhosePictureFailedIsHiddenAndTakesNoTap) {
  for (const BadImage& bad : badImages()) {
    SCOPED_TRACE(bad.name);
    bad.route(server, "/bad.png");
    openMenu("/bad.png");
    EXPECT_EQ(menu->iconAlpha(), 0.0f);
    EXPECT_FALSE(menu->game.component<RawImage>(kIcon).enabled());
    const int fetches = server.hits(kIconFeedAndroid);
    ASSERT_TRUE(menu->tap(kIcon));
    menu->icon().goPromoGame();  // as a scene event would call it
    menu->game.frames(5);
    EXPECT_TRUE(App::drainOpened().empty());
    EXPECT_EQ(server.hits(kIconFeedAndroid), fetches) << "the hidden icon fetched the next game";
    EXPECT_EQ(menu->iconAlpha(), 0.0f);
  }
}

TEST_F(MenuPromoTapTest, TheInterstitialIsNeverShownWithAFailedPicture) {
  for (const BadImage& bad : badImages()) {
    SCOPED_TRACE(bad.name);
    bad.route(server, "/bad.png");
    openMenu("/bad.png");
    EXPECT_TRUE(menu->panel().network);
    menu->game.clearLog();
    ASSERT_TRUE(menu->tap(kMoreGames));  // the menu's button asks for the interstitial
    EXPECT_TRUE(menu->game.logged("no ads available"));
    EXPECT_FALSE(menu->panelShown());
    EXPECT_FALSE(menu->laidOut(kGo));
    const int fetches = server.hits(kInterstitialFeed);
    menu->panel().goPromoGame();  // as a scene event would call it
    menu->game.frames(5);
    EXPECT_TRUE(App::drainOpened().empty());
    EXPECT_EQ(server.hits(kInterstitialFeed), fetches) << "the hidden panel fetched the next game";
  }
}

TEST_F(MenuPromoTapTest, TheInterstitialWithItsPictureInIsShownAndItsGoButtonOpensTheGame) {
  openMenu("/good.png");
  ASSERT_TRUE(menu->tap(kMoreGames));
  EXPECT_TRUE(menu->panelShown());
  ASSERT_TRUE(menu->tap(kGo));
  EXPECT_EQ(App::drainOpened(), std::vector<std::string>{kLink});
  EXPECT_FALSE(menu->panelShown());
}

// ----------------------------------------------------------------------- the opener program

// An opener that notes its process id and its one argument, then keeps running for a second
// as a browser kept in the foreground would.
class SlowOpener {
 public:
  SlowOpener() : folder_(fs::temp_directory_path() / ("backhoe-opener-" + std::to_string(getpid()))) {
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    std::ofstream(program())
        << "#!/bin/sh\n"
           "dir=$(dirname \"$0\")\n"
           "printf '%s' \"$1\" > \"$dir/argument.tmp\" && mv \"$dir/argument.tmp\" \"$dir/argument\"\n"
           "echo $$ > \"$dir/pid.tmp\" && mv \"$dir/pid.tmp\" \"$dir/pid\"\n"
           "sleep 1\n"
           ": > \"$dir/done\"\n";
    fs::permissions(program(), fs::perms::owner_all);
    setenv("BACKHOE_OPENER", program().c_str(), 1);
  }
  ~SlowOpener() {
    unsetenv("BACKHOE_OPENER");
    std::error_code ec;
    fs::remove_all(folder_, ec);
  }

  std::string program() const { return (folder_ / "opener").string(); }
  bool has(const char* file) const { return fs::exists(folder_ / file); }
  std::string read(const char* file) const {
    std::ifstream in(folder_ / file);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

 private:
  fs::path folder_;
};

// True once no process of that id is left, not even a zombie waiting to be reaped.
bool gone(pid_t pid) { return kill(pid, 0) == -1 && errno == ESRCH; }

TEST_F(MenuPromoTapTest, OpeningAStorePageDoesNotWaitForTheOpenerAndLeavesNoZombie) {
  SlowOpener opener;
  // Shell characters reach the opener untouched, as its one argument.
  const std::string link = "https://store.example/other?x=1;touch$(id)`id`|cat";
  openMenu("/good.png", link, /*headless=*/false);
  ASSERT_TRUE(menu->tap(kIcon));
  EXPECT_FALSE(opener.has("done")) << "the tap waited for the opener to finish";
  menu->game.frames(3);
  EXPECT_EQ(App::drainOpened(), std::vector<std::string>{link});
  ASSERT_TRUE(pollUntil([&] { return opener.has("pid"); }));
  const pid_t pid = std::stoi(opener.read("pid"));
  EXPECT_EQ(opener.read("argument"), link);
  ASSERT_TRUE(pollUntil([&] { return opener.has("done"); }));
  EXPECT_TRUE(pollUntil([&] { return gone(pid); })) << "the opener was left a zombie";
}

TEST_F(MenuPromoTapTest, AnOpenerThatCannotStartIsLoggedAndTheGameGoesOn) {
  setenv("BACKHOE_OPENER", "/nonexistent/backhoe-opener", 1);
  openMenu("/good.png", kLink, /*headless=*/false);
  ASSERT_TRUE(menu->tap(kIcon));
  unsetenv("BACKHOE_OPENER");
  EXPECT_TRUE(menu->game.logged(std::string("could not start /nonexistent/backhoe-opener for ") + kLink +
                                ": No such file or directory"));
  EXPECT_EQ(App::drainOpened(), std::vector<std::string>{kLink});
  menu->game.frames(2);
}

}  // namespace

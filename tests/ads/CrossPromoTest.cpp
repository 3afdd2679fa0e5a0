// The cross-promotion interstitial against a real promo server on loopback.

#include "AdsTestSupport.h"

#include "ads/AdsComponents.h"
#include "ads/CrossPromo.h"
#include "engine/web/WebLimits.h"
#include "engine/web/WebTextures.h"
#include "platform/App.h"
#include "platform/Canvas.h"
#include "platform/CanvasGroup.h"
#include "platform/RawImage.h"
#include "platform/Text.h"

#include <gtest/gtest.h>

namespace {

// Two other canvases (5 and 12) and the promo panel under a canvas of its own.
const char* kPromoScene = R"({ "name": "Promo", "objects": [
  { "name": "Hud", "components": [ { "type": "Canvas", "sortingOrder": 5 } ] },
  { "name": "Menu", "components": [ { "type": "Canvas", "sortingOrder": 12 } ] },
  { "name": "PromoCanvas", "components": [ { "type": "Canvas", "sortingOrder": 0 } ], "children": [
    { "name": "Panel", "components": [ { "type": "CanvasGroup", "alpha": 1 }, { "type": "CrossPromo" } ],
      "children": [
        { "name": "_t8t_title", "components": [ { "type": "Text" } ] },
        { "name": "_promo512", "components": [ { "type": "RawImage" } ] } ] } ] } ] })";

// Every test gets its own server and game. The panel is looked up by path at each call, so the
// helpers keep working after a test loads the scene again.
class CrossPromoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The rotation position is static, so without this a test would begin at the id where the last
    // one stopped. The web limits are global too and are put back in TearDown, because one test
    // shortens them.
    CrossPromo::pickGame = 0;
    WebBackend::setLimits(WebLimits{});
    for (int i = 1; i <= 5; ++i) {
      // The red value is ten times the id, which lets a test tell from the first pixel whose
      // picture is shown: 10 for game 1, 20 for game 2.
      server.serve("/img/" + std::to_string(i) + ".png", makePng(4, 2, 10 * i, 20, 30), "image/png");
    }
  }
  void TearDown() override { WebBackend::setLimits(WebLimits{}); }

  // Everything in the entry follows from the id, so title, link and picture can be matched to one
  // game. Pictures are served for ids 1 to 5 only.
  FeedGame game(int id) {
    const std::string n = std::to_string(id);
    return {id, "Game " + n, server.url("/img/" + n + ".png"), "https://store.example/app" + n};
  }

  // Returns with the first game prepared: feed parsed, picture fetched, nothing running. Tests
  // that need an earlier moment build the game themselves.
  void start(const std::string& feed, const std::string& platform = "other") {
    server.serve(kInterstitialFeed, feed);
    play = std::make_unique<TestGame>(std::initializer_list<RegisterFn>{registerAdsComponents},
                                      configFor(server, platform));
    play->loadJson(kPromoScene);
    settle();
  }

  // Frames until nothing of the component is running.
  void settle() {
    // As in any helper, a failed ASSERT leaves only this function, not the test.
    ASSERT_TRUE(framesUntil(*play, [&] { return promo().runningSequences() == 0; })) << "promo never settled";
  }

  CrossPromo& promo() { return play->component<CrossPromo>("/PromoCanvas/Panel"); }
  Canvas& panelCanvas() { return play->component<Canvas>("/PromoCanvas"); }
  float alpha() { return play->component<CanvasGroup>("/PromoCanvas/Panel").alpha; }
  std::string title() { return play->component<Text>("/PromoCanvas/Panel/_t8t_title").text; }
  RawImage& picture() { return play->component<RawImage>("/PromoCanvas/Panel/_promo512"); }

  LoopbackServer server;
  std::unique_ptr<TestGame> play;
};

// Starting prepares id 1, and each close prepares the next. Three closes give 2, 3 and then 1
// again, because the count of 3 is used up.
TEST_F(CrossPromoTest, RotationVisitsEveryIdThenStartsAgain) {
  start(promoFeed(3, {game(1), game(2), game(3)}));
  std::vector<std::string> titles{title()};
  for (int i = 0; i < 3; ++i) {
    promo().closePromoGame();
    settle();
    titles.push_back(title());
  }
  EXPECT_EQ(titles, (std::vector<std::string>{"Game 1", "Game 2", "Game 3", "Game 1"}))
      << ::testing::PrintToString(play->log());
  EXPECT_EQ(CrossPromo::pickGame, 1);
  EXPECT_EQ(promo().link, "https://store.example/app1");
  EXPECT_EQ(promo().thumbURL, server.url("/img/1.png"));
  EXPECT_TRUE(promo().network);
}

TEST_F(CrossPromoTest, TheRotationIsSharedByThePanelsOfTheProcess) {
  start(promoFeed(3, {game(1), game(2), game(3)}));
  play->loadJson(kPromoScene);  // a new scene, a new panel: it goes on with id 2
  settle();
  EXPECT_EQ(title(), "Game 2");
}

// Entry 2 links to this app and must not be offered. A single close therefore moves from id 1 past
// id 2 to id 3, with one line logged for the entry passed over.
TEST_F(CrossPromoTest, SkipsTheEntryThatAdvertisesThisApp) {
  FeedGame own = game(2);
  own.link = std::string("https://store.example/details?id=") + kAppId;
  start(promoFeed(3, {game(1), own, game(3)}));
  EXPECT_EQ(title(), "Game 1");
  promo().closePromoGame();
  settle();
  EXPECT_EQ(countLogged(*play, "name matched intersitial"), 1);
  EXPECT_EQ(title(), "Game 3");
  EXPECT_EQ(promo().link, "https://store.example/app3");
  EXPECT_EQ(CrossPromo::pickGame, 3);
}

// The count element stands after both games, yet it must be known before the next id is chosen. A
// count of 1 makes the rotation return to id 1 at once, and game 2 is never reached.
TEST_F(CrossPromoTest, CountAfterTheGamesStillSetsTheCountFirst) {
  start(promoFeed(1, {game(1), game(2)}, /*countLast=*/true));
  EXPECT_EQ(promo().countAds, 1);
  promo().closePromoGame();
  settle();
  EXPECT_EQ(title(), "Game 1");  // with the default count of 3 this would be game 2
  EXPECT_EQ(CrossPromo::pickGame, 1);
}

// The counts are read in document order, 7 and then 2, and the later one replaces the earlier. The
// game's addresses are dummies, since only the count is checked.
TEST_F(CrossPromoTest, TheLastOfSeveralCountsWins) {
  start(
      "<games><count id=\"7\"/><game id=\"1\"><promoText>A</promoText><thumbURL>x</thumbURL><Link>y</Link>"
      "</game><count id=\"2\"/></games>");
  EXPECT_EQ(promo().countAds, 2);
}

// A count of 4 lets the rotation reach id 3, which the feed lacks. The position moves on, but
// title, link and readiness stay with game 2, so there is still something to show.
TEST_F(CrossPromoTest, ACountBeyondTheEntriesKeepsThePreviousGame) {
  start(promoFeed(4, {game(1), game(2)}));
  promo().closePromoGame();
  settle();
  promo().closePromoGame();  // id 3 has no entry
  settle();
  EXPECT_EQ(CrossPromo::pickGame, 3);
  EXPECT_EQ(title(), "Game 2");
  EXPECT_EQ(promo().link, "https://store.example/app2");
  EXPECT_TRUE(promo().network);
  promo().showBrimoAds();
  EXPECT_EQ(alpha(), 1.0f);
}

// Parsing, reading and releasing this title must not recurse once per element, or 140000 levels
// would exhaust the stack. The tags take 140000 * 3 + 140000 * 4 = 980000 bytes, which keeps the
// feed below the download limit of 1048576. The text is collected through all the levels.
TEST_F(CrossPromoTest, ATitleNestedDeeperThanTheStackIsRead) {
  FeedGame deep = game(1);
  deep.promoText.clear();
  for (int i = 0; i < 140000; ++i) deep.promoText += "<b>";
  deep.promoText += "Deep";
  for (int i = 0; i < 140000; ++i) deep.promoText += "</b>";
  start(promoFeed(3, {deep}));
  EXPECT_TRUE(promo().network);
  EXPECT_EQ(title(), "Deep");
}

// The stalled picture would keep start() waiting, so the game is built by hand and each stage is
// checked as it comes. Showing has no effect before the feed is parsed, and logs a line while only
// the picture is missing.
TEST_F(CrossPromoTest, ShowWaitsForTheFeedThenForTheImage) {
  server.stall("/img/slow.png");
  FeedGame slow = game(1);
  slow.thumbURL = server.url("/img/slow.png");
  server.serve(kInterstitialFeed, promoFeed(3, {slow}));
  play = std::make_unique<TestGame>(std::initializer_list<RegisterFn>{registerAdsComponents}, configFor(server));
  play->loadJson(kPromoScene);

  // Nothing parsed yet: no effect, no line (the panel is still as the scene has it).
  promo().showBrimoAds();
  EXPECT_EQ(loggedStartingWith(*play, "no ads available"), "");
  EXPECT_EQ(alpha(), 1.0f);
  EXPECT_EQ(panelCanvas().sortingOrder, 0);

  // Feed parsed, image still on its way.
  ASSERT_TRUE(framesUntil(*play, [&] { return promo().network; }));
  EXPECT_EQ(alpha(), 0.0f);
  promo().showBrimoAds();
  EXPECT_TRUE(play->logged("no ads available"));
  EXPECT_EQ(alpha(), 0.0f);
  EXPECT_FALSE(panelCanvas().enabled());
}

// The panel's canvas begins at order 0, under the others at 5 and 12. Showing it must lift it
// above 12.
TEST_F(CrossPromoTest, ShownPanelHasTheImageAboveEveryCanvas) {
  start(promoFeed(3, {game(1), game(2)}));
  promo().showBrimoAds();
  EXPECT_EQ(alpha(), 1.0f);
  EXPECT_TRUE(panelCanvas().enabled());
  EXPECT_GT(panelCanvas().sortingOrder, play->component<Canvas>("/Menu").sortingOrder);
  EXPECT_GT(panelCanvas().sortingOrder, play->component<Canvas>("/Hud").sortingOrder);
  auto pixels = WebTextures::find(picture().texture.id);
  // Stops the test here if the id names no texture, because the next lines dereference the result.
  ASSERT_TRUE(pixels) << "texture id " << picture().texture.id;
  EXPECT_EQ(pixels->width, 4);
  EXPECT_EQ(pixels->rgba[0], 10);  // the first game's picture
  EXPECT_EQ(title(), "Game 1");
}

// Hiding takes effect within the call, so it is checked before any frame runs. Preparing the next
// game needs a download and is checked only after settle().
TEST_F(CrossPromoTest, CloseHidesThePanelAndPreparesTheNextGame) {
  start(promoFeed(3, {game(1), game(2)}));
  promo().showBrimoAds();
  promo().closePromoGame();
  EXPECT_EQ(alpha(), 0.0f);
  EXPECT_FALSE(panelCanvas().enabled());
  settle();
  EXPECT_EQ(title(), "Game 2");
  promo().showBrimoAds();
  EXPECT_EQ(WebTextures::find(picture().texture.id)->rgba[0], 20);  // the second game's picture
}

// The link must be opened before the rotation moves on; the other order would open the second
// game's address.
TEST_F(CrossPromoTest, GoOpensTheShownGameThenPreparesTheNext) {
  start(promoFeed(3, {game(1), game(2)}));
  promo().showBrimoAds();
  // Draining empties the list, so the next call returns only what goPromoGame opened.
  App::drainOpened();
  promo().goPromoGame();
  EXPECT_EQ(App::drainOpened(), std::vector<std::string>{"https://store.example/app1"});
  EXPECT_EQ(alpha(), 0.0f);
  settle();
  EXPECT_EQ(title(), "Game 2");
}

// The link comes from a downloaded feed, so only web addresses may be handed to the system. Any
// other scheme is refused with a line that quotes it, and nothing is opened.
TEST_F(CrossPromoTest, GoOpensOnlyWebAddresses) {
  FeedGame odd = game(1);
  odd.link = "file:///etc/passwd";
  start(promoFeed(3, {odd}));
  promo().showBrimoAds();
  App::drainOpened();
  promo().goPromoGame();
  EXPECT_TRUE(App::drainOpened().empty());
  EXPECT_NE(loggedStartingWith(*play, "refused to open \"file:///etc/passwd\""), "");
}

// When every entry links to this app, skipping alone would go on fetching forever. The pass is
// bounded by the count: three ids give three fetches and three matched lines, then one closing
// line and silence.
TEST_F(CrossPromoTest, AFeedOfOnlyThisAppStopsAfterOnePassOverTheRotation) {
  FeedGame own = game(1);
  // The scheme differs from the other own-app test, since the match rests on the app id within the
  // link.
  own.link = std::string("market://details?id=") + kAppId;
  std::vector<FeedGame> games;
  for (int id = 1; id <= 3; ++id) {
    own.id = id;
    games.push_back(own);
  }
  start(promoFeed(3, games));
  play->frames(20);  // nothing more is fetched
  EXPECT_EQ(countLogged(*play, "name matched intersitial"), 3);
  EXPECT_EQ(countLogged(*play, "Brimo Interstitial: every game in the rotation advertises this app; none prepared"), 1);
  EXPECT_TRUE(pollUntil([&] { return server.hits(kInterstitialFeed) == 3; }));
  EXPECT_EQ(promo().runningSequences(), 0);
  // A close starts one more bounded pass.
  promo().closePromoGame();
  settle();
  EXPECT_EQ(countLogged(*play, "name matched intersitial"), 6);
}

// All three addresses work in every case, so a panel that read the wrong one would still be ready;
// only the hit counts tell. Each path must be fetched once, and the total of 3 rules out any
// further fetch.
TEST_F(CrossPromoTest, EachPlatformReadsItsOwnAddress) {
  struct Case {
    std::string platform;
    std::string path;
  };
  for (const Case& c : {Case{"android", "/a.xml"}, Case{"ios", "/i.xml"}, Case{"other", "/w.xml"}}) {
    // The feeds hold only id 1, so each case has to start the rotation afresh.
    CrossPromo::pickGame = 0;
    for (const char* path : {"/a.xml", "/i.xml", "/w.xml"}) server.serve(path, promoFeed(3, {game(1)}));
    play.reset();
    play = std::make_unique<TestGame>(std::initializer_list<RegisterFn>{registerAdsComponents},
                                      configFor(server, c.platform));
    const std::string base = server.url("");
    // The addresses contain the server's base, which is known only at run time, so the scene text
    // is put together here.
    play->loadJson(std::string(R"({ "name": "P", "objects": [ { "name": "C", "components": [ { "type": "Canvas" } ],
          "children": [ { "name": "Panel", "components": [ { "type": "CanvasGroup" }, { "type": "CrossPromo",
            "crossPromoXMLUrlAndroid": ")") +
                   base + "/a.xml\", \"crossPromoXMLUrlIOS\": \"" + base + "/i.xml\", \"crossPromoXMLUrlWeb\": \"" +
                   base + "/w.xml\" } ] } ] } ] }");
    CrossPromo& p = play->component<CrossPromo>("/C/Panel");
    ASSERT_TRUE(framesUntil(*play, [&] { return p.runningSequences() == 0; }));
    EXPECT_TRUE(p.network) << c.platform;
    EXPECT_TRUE(pollUntil([&] { return server.hits(c.path) == 1; })) << c.platform;
  }
  EXPECT_EQ(server.hits("/a.xml") + server.hits("/i.xml") + server.hits("/w.xml"), 3);
}

// When the scene sets no addresses, all three fields are filled in, not only the one for the
// running platform.
TEST_F(CrossPromoTest, DefaultAddressesAreTheServerBaseAndTheInterstitialFeed) {
  start(promoFeed(3, {game(1)}), "android");
  const std::string expected = server.url(kInterstitialFeed);
  EXPECT_EQ(promo().crossPromoXMLUrlAndroid, expected);
  EXPECT_EQ(promo().crossPromoXMLUrlIOS, expected);
  EXPECT_EQ(promo().crossPromoXMLUrlWeb, expected);
  EXPECT_TRUE(promo().network);
}

// A feed the panel cannot use: the line logged, and whether the first game's title was read.
struct FeedFailure {
  const char* name;
  std::function<void(LoopbackServer&)> route;
  std::string logged;  // the whole line, or its start when it ends with '*'
  // What had been read when the feed failed. A game is read child by child, so a missing thumbURL
  // leaves the title behind.
  std::string promoText;
};

// Covers the path from download to parsed entry, each case on a server of its own. None may make
// the panel ready, even where a title was already read.
TEST_F(CrossPromoTest, FeedFailuresAreLoggedAndLeaveThePanelUnready) {
  // The values sit just past a limit where there is one: (1 << 20) + 1 is 1048577 bytes against
  // 1048576 allowed, and a count of 40000 is above the 16-bit maximum of 32767.
  const std::vector<FeedFailure> cases = {
      {"server error", [](LoopbackServer& s) { s.fail(kInterstitialFeed, 500); },
       "Brimo Interstitial ERROR: 500 Internal Server Error", ""},
      {"not found", [](LoopbackServer&) {}, "Brimo Interstitial ERROR: 404 Not Found", ""},
      {"stalled", [](LoopbackServer& s) { s.stall(kInterstitialFeed); },
       "Brimo Interstitial ERROR: Operation too slow*", ""},
      {"over the cap", [](LoopbackServer& s) { s.serve(kInterstitialFeed, std::string((1 << 20) + 1, ' ')); },
       "Brimo Interstitial ERROR: download is larger than the limit of 1048576 bytes", ""},
      {"malformed", [](LoopbackServer& s) { s.serve(kInterstitialFeed, "<games><game id=\"1\"></games>"); },
       "Brimo Interstitial bad feed: XML is not well-formed*", ""},
      {"count out of range",
       [](LoopbackServer& s) { s.serve(kInterstitialFeed, "<games><count id=\"40000\"/></games>"); },
       "Brimo Interstitial bad feed: the id of a count element: \"40000\" is outside the 16-bit range -32768 to 32767",
       ""},
      {"game id not a number",
       [](LoopbackServer& s) {
         s.serve(kInterstitialFeed, "<games><game id=\"one\"><promoText>A</promoText></game></games>");
       },
       "Brimo Interstitial bad feed: the id of a game element: \"one\" is not a whole number", ""},
      {"game without id", [](LoopbackServer& s) { s.serve(kInterstitialFeed, "<games><game/></games>"); },
       "Brimo Interstitial bad feed: a game element has no \"id\" attribute", ""},
      {"missing child",
       [](LoopbackServer& s) {
         s.serve(kInterstitialFeed, "<games><game id=\"1\"><promoText>Kept</promoText><Link>x</Link></game></games>");
       },
       "Brimo Interstitial bad feed: the game element with id 1 has no thumbURL element", "Kept"},
  };
  for (const FeedFailure& c : cases) {
    SCOPED_TRACE(c.name);
    CrossPromo::pickGame = 0;
    WebLimits limits;
    // Lets the stalled case give up after about a second. The limit is global, and TearDown puts
    // the default back.
    limits.lowSpeedSeconds = 1;
    WebBackend::setLimits(limits);
    play.reset();
    // Belongs to one pass of the loop; the game using it is released at the end of the body,
    // before this server is destroyed.
    LoopbackServer failing;
    c.route(failing);
    play = std::make_unique<TestGame>(std::initializer_list<RegisterFn>{registerAdsComponents}, configFor(failing));
    play->loadJson(kPromoScene);
    settle();
    if (c.logged.back() == '*') {
      // The star is a mark of the table and not part of the text, so it is cut off before the
      // prefix is compared.
      EXPECT_NE(loggedStartingWith(*play, c.logged.substr(0, c.logged.size() - 1)), "");
    } else {
      EXPECT_TRUE(play->logged(c.logged)) << "log:\n" << ::testing::PrintToString(play->log());
    }
    EXPECT_FALSE(promo().network);
    EXPECT_EQ(promo().promoText, c.promoText);
    // Asking for the panel after a failure must leave it invisible.
    promo().showBrimoAds();
    EXPECT_EQ(alpha(), 0.0f);
    play.reset();
  }
}

// Unlike a failure on the first fetch, a later one does not discard what is ready: the game
// prepared before the 503 can still be shown.
TEST_F(CrossPromoTest, AFailedRefetchKeepsThePreparedGameShowable) {
  start(promoFeed(3, {game(1), game(2)}));
  server.fail(kInterstitialFeed, 503);
  promo().requestBrimoAds();
  settle();
  EXPECT_TRUE(play->logged("Brimo Interstitial ERROR: 503 Service Unavailable"));
  EXPECT_TRUE(promo().network);
  promo().showBrimoAds();
  EXPECT_EQ(alpha(), 1.0f);
  EXPECT_EQ(title(), "Game 1");
}

// Without a server base the address is the bare feed path, which the download refuses for lack of
// an http or https scheme. The panel must hide itself all the same.
TEST_F(CrossPromoTest, WithoutAServerTheFeedLogsItsErrorAndStaysHidden) {
  play = std::make_unique<TestGame>(std::initializer_list<RegisterFn>{registerAdsComponents}, EngineConfig{});
  play->loadJson(kPromoScene);
  settle();
  EXPECT_TRUE(
      play->logged(std::string("Brimo Interstitial ERROR: not an http or https address: ") + kInterstitialFeed));
  EXPECT_FALSE(promo().network);
  EXPECT_EQ(alpha(), 0.0f);
}

// The panel stands alone, without canvas, group, title or picture. Each missing part costs only
// its own step and one line, so the feed is still read and network turns true. The picture's line
// is checked after the show call.
TEST_F(CrossPromoTest, ScenePartsThatAreMissingAreSkippedWithALine) {
  server.serve(kInterstitialFeed, promoFeed(3, {game(1)}));
  play = std::make_unique<TestGame>(std::initializer_list<RegisterFn>{registerAdsComponents}, configFor(server));
  play->loadJson(
      R"({ "name": "Bare", "objects": [ { "name": "Panel", "components": [ { "type": "CrossPromo" } ] } ] })");
  CrossPromo& bare = play->component<CrossPromo>("/Panel");
  ASSERT_TRUE(framesUntil(*play, [&] { return bare.runningSequences() == 0; }));
  EXPECT_TRUE(play->logged("CrossPromo.thisCanv is not set on /Panel: step skipped"));
  EXPECT_TRUE(play->logged("CrossPromo.CanvasGroup is not set on /Panel: step skipped"));
  EXPECT_TRUE(play->logged("CrossPromo.txtTitle is not set on /Panel: step skipped"));
  EXPECT_TRUE(bare.network);
  bare.showBrimoAds();
  EXPECT_TRUE(play->logged("CrossPromo.imgPromo512 is not set on /Panel: step skipped"));
}

}  // namespace

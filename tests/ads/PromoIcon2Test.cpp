// The promo icon against a real promo server on loopback.

#include "AdsTestSupport.h"

#include "ads/AdsComponents.h"
#include "ads/PromoIcon2.h"
#include "engine/web/WebTextures.h"
#include "platform/App.h"
#include "platform/CanvasGroup.h"
#include "platform/RawImage.h"

#include <gtest/gtest.h>

namespace {

// Plays the promo icon in a small scene against a loopback server that hands out the feed and the
// pictures. Each test sets up the feed first and then starts the game, because the component
// begins fetching once the scene is loaded. The tests wait until the icon has no running sequence
// and then read the result from its alpha, its text and the red value of the shown picture. The
// index of the picked game is static, so it outlives a game and has to be reset between runs.
const char* kIconScene = R"({ "name": "Menu", "objects": [
  { "name": "Canvas", "components": [ { "type": "Canvas" } ], "children": [
    { "name": "Picture", "components": [ { "type": "RawImage" } ] },
    { "name": "Icon", "components": [ { "type": "CanvasGroup", "alpha": 1 },
                                      { "type": "PromoIcon2", "promoImage": "/Canvas/Picture" } ] } ] } ] })";

// The server is declared before the game, so the game is destroyed first and does not outlive the
// server it fetches from.
class PromoIcon2Test : public ::testing::Test {
 protected:
  void SetUp() override {
    PromoIcon2::pickGame = 0;
    // Pictures 1 to 3 get red values 50, 100 and 150, which lets shownRed tell which game is on
    // display.
    for (int i = 1; i <= 3; ++i) {
      server.serve("/icon/" + std::to_string(i) + ".png", makePng(2, 2, 50 * i, 0, 0), "image/png");
    }
  }

  FeedGame game(int id) {
    const std::string n = std::to_string(id);
    return {id, "Icon " + n, server.url("/icon/" + n + ".png"), "https://store.example/icon" + n};
  }

  // The new game is built before the assignment destroys the old one, so a test that starts
  // repeatedly calls play.reset() first to avoid two games existing at once.
  void start(const std::string& platform = "other") {
    play = std::make_unique<TestGame>(std::initializer_list<RegisterFn>{registerAdsComponents},
                                      configFor(server, platform));
    play->loadJson(kIconScene);
    settle();
  }

  // Frames until nothing of the component is running.
  void settle() {
    // A failed ASSERT here leaves settle but not the test that called it, so later checks still
    // run.
    ASSERT_TRUE(framesUntil(*play, [&] { return icon().runningSequences() == 0; })) << "icon never settled";
  }

  PromoIcon2& icon() { return play->component<PromoIcon2>("/Canvas/Icon"); }
  float alpha() { return play->component<CanvasGroup>("/Canvas/Icon").alpha; }
  // The red channel of the shown picture: 50 per game id.
  int shownRed() {
    auto pixels = WebTextures::find(play->component<RawImage>("/Canvas/Picture").texture.id);
    // The -1 means no texture was found; it cannot be confused with a real red value, which is
    // never negative.
    return pixels ? pixels->rgba[0] : -1;
  }

  LoopbackServer server;
  std::unique_ptr<TestGame> play;
};

TEST_F(PromoIcon2Test, EachPlatformReadsItsIconFeed) {
  struct Case {
    std::string platform;
    std::string feed;
  };
  for (const Case& c :
       {Case{"ios", kIconFeedIOS}, Case{"android", kIconFeedAndroid}, Case{"other", kIconFeedAndroid}}) {
    SCOPED_TRACE(c.platform);
    PromoIcon2::pickGame = 0;
    // A new feed server per case starts the hit counts at zero. The pictures still come from the
    // fixture's server.
    LoopbackServer feeds;
    feeds.serve(kIconFeedIOS, promoFeed(3, {{1, "iOS", server.url("/icon/1.png"), "https://store.example/ios"}}));
    feeds.serve(kIconFeedAndroid, promoFeed(3, {{1, "Android", server.url("/icon/2.png"), "https://store.example/a"}}));
    play.reset();
    play = std::make_unique<TestGame>(std::initializer_list<RegisterFn>{registerAdsComponents},
                                      configFor(feeds, c.platform));
    play->loadJson(kIconScene);
    settle();
    EXPECT_EQ(icon().promoText, c.feed == kIconFeedIOS ? "iOS" : "Android");
    EXPECT_EQ(alpha(), 1.0f);
    EXPECT_TRUE(pollUntil([&] { return feeds.hits(c.feed) == 1; }));
    // A total of one shows that the other platform's feed was not requested.
    EXPECT_EQ(feeds.hits(kIconFeedIOS) + feeds.hits(kIconFeedAndroid), 1);
    // The game is a fixture member but feeds is local to the loop body, so the game must go before
    // its server does.
    play.reset();
  }
}

TEST_F(PromoIcon2Test, ShowsThePickedGameOnceItsImageHasArrived) {
  server.serve(kIconFeedAndroid, promoFeed(3, {game(1), game(2)}));
  start();
  EXPECT_EQ(alpha(), 1.0f);
  EXPECT_EQ(shownRed(), 50);
  EXPECT_EQ(icon().link, "https://store.example/icon1");
  EXPECT_TRUE(play->logged("starting thumb setting : " + server.url("/icon/1.png")));
}

TEST_F(PromoIcon2Test, ATapOpensTheGameHidesAtOnceAndShowsTheNext) {
  server.serve(kIconFeedAndroid, promoFeed(3, {game(1), game(2)}));
  start();
  // Empties the list of opened addresses so that the next check sees just what the tap opened.
  App::drainOpened();
  icon().goPromoGame();
  EXPECT_EQ(App::drainOpened(), std::vector<std::string>{"https://store.example/icon1"});
  // No frame has run since the tap, so goPromoGame itself must have hidden the icon.
  EXPECT_EQ(alpha(), 0.0f);
  settle();
  EXPECT_EQ(alpha(), 1.0f);
  EXPECT_EQ(shownRed(), 100);
  EXPECT_EQ(icon().promoText, "Icon 2");
  // The index began at 0 and two games have been shown, so the rotation stands at 2.
  EXPECT_EQ(PromoIcon2::pickGame, 2);
}

TEST_F(PromoIcon2Test, SkipsTheEntryThatAdvertisesThisApp) {
  FeedGame own = game(1);
  // An entry counts as this app's own when its link carries the app id, whatever its title says.
  own.link = std::string("https://store.example/") + kAppId;
  server.serve(kIconFeedAndroid, promoFeed(3, {own, game(2), game(3)}));
  start();
  EXPECT_EQ(countLogged(*play, "brimo icon name matched"), 1);
  EXPECT_EQ(icon().promoText, "Icon 2");
  EXPECT_EQ(shownRed(), 100);
  EXPECT_EQ(alpha(), 1.0f);
}

TEST_F(PromoIcon2Test, AFeedOfOnlyThisAppStopsAfterOnePass) {
  FeedGame own = game(1);
  own.link = std::string("https://store.example/") + kAppId;
  server.serve(kIconFeedAndroid, promoFeed(2, {own, {2, "x", own.thumbURL, own.link}}));
  start();
  // The extra frames give a rotation that failed to stop time to show itself as further matches or
  // feed requests.
  play->frames(20);
  EXPECT_EQ(countLogged(*play, "brimo icon name matched"), 2);
  EXPECT_EQ(countLogged(*play, "Brimo icon: every game in the rotation advertises this app; none shown"), 1);
  // Each skipped entry costs another feed request: two own entries give two matches and two
  // requests, and then the pass ends.
  EXPECT_TRUE(pollUntil([&] { return server.hits(kIconFeedAndroid) == 2; }));
  EXPECT_EQ(alpha(), 0.0f);
}

TEST_F(PromoIcon2Test, AFeedErrorLeavesTheIconHidden) {
  server.fail(kIconFeedAndroid, 404);
  start();
  EXPECT_TRUE(play->logged("Brimo icon ERROR: 404 Not Found"));
  // Runs on after the error to show that nothing brings the icon back later.
  play->frames(50);
  EXPECT_EQ(alpha(), 0.0f);
}

TEST_F(PromoIcon2Test, AnImageThatDoesNotArriveWholeLeavesTheIconHidden) {
  struct Case {
    const char* name;
    std::string thumb;
  };
  // The address answers normally and claims to be a PNG, so this case fails at decoding and not at
  // the download.
  server.serve("/icon/broken.png", "not a picture", "image/png");
  for (const Case& c : {Case{"missing", server.url("/icon/none.png")},
                        Case{"undecodable", server.url("/icon/broken.png")}, Case{"no address", ""}}) {
    SCOPED_TRACE(c.name);
    PromoIcon2::pickGame = 0;
    server.serve(kIconFeedAndroid, promoFeed(3, {{1, "Icon", c.thumb, "https://store.example/x"}}));
    play.reset();
    start();
    EXPECT_EQ(alpha(), 0.0f);
    // Each case loads the scene afresh, so no picture from an earlier case can linger and -1 is
    // expected.
    EXPECT_EQ(shownRed(), -1);
  }
}

TEST_F(PromoIcon2Test, AMalformedFeedEndsTheFetchAndTheIconStaysHidden) {
  // The count's id is not a number, so parsing fails after a successful download; start still
  // settles because the fetch sequence ends.
  server.serve(kIconFeedAndroid, "<games><count id=\"x\"/></games>");
  start();
  EXPECT_TRUE(play->logged("Brimo icon bad feed: the id of a count element: \"x\" is not a whole number"));
  EXPECT_EQ(alpha(), 0.0f);
}

}  // namespace

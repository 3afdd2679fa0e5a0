// The ad network wrappers over the desktop SDK: events, flags, development ids.

#include "AdsTestSupport.h"

#include "ads/AdNetworkBrimo.h"
#include "ads/AdNetworkBrimoOld.h"
#include "ads/AdsComponents.h"
#include "platform/AdNetworkSdk.h"

#include <gtest/gtest.h>

namespace {

// The wrapper's log entries are one string with a line break and this rule inside. countLogged
// compares whole strings, so the length of 30 has to match exactly.
const std::string kRule(30, '-');
// Has the 32 lowercase hexadecimal characters that the settings check asks for, and is a named
// constant so that the log test can search for the very same text.
const char* kDevKey = "7c1e0b94d2a35f86e9b0471c3da28f5e";

std::string networkLine(const std::string& text) { return "AdNetwork: " + text + "\n" + kRule; }

// The settings are filled in for both kinds of build and only the flag differs. A normal build
// that logs app id 123456 therefore shows that it passed over the 246810 lying ready in the
// settings.
EngineConfig developmentConfig(bool development) {
  EngineConfig config;
  config.developmentBuild = development;
  config.settings = {{"adnetwork.dev_app_id", "246810"},           {"adnetwork.api_key", kDevKey},
                     {"adnetwork.dev_interstitial_unit", "13579"}, {"adnetwork.dev_rewarded_unit", "24680"},
                     {"adnetwork.old_app_id", "135791"},           {"adnetwork.old_interstitial_unit", "11111"},
                     {"adnetwork.old_rewarded_unit", "22222"}};
  return config;
}

class AdNetworkBrimoTest : public ::testing::Test {
 protected:
  // The SDK's state is static and outlives a test: its configuration, event handlers and the fill
  // switch would otherwise carry over into the next one. Resetting on both sides also covers state
  // left by code outside this fixture.
  void SetUp() override { AdNetworkSdk::reset(); }
  void TearDown() override { AdNetworkSdk::reset(); }

  void startGame(bool development = false) {
    play = std::make_unique<TestGame>(std::initializer_list<RegisterFn>{registerAdsComponents},
                                      developmentConfig(development));
  }

  std::unique_ptr<TestGame> play;
};

// Follows one interstitial through its whole life. The events arrive inside the calls, so the flag
// can be checked without running frames. Showing and clicking leave the flag set; only the
// dismissal clears it.
TEST_F(AdNetworkBrimoTest, InterstitialFlagFollowsLoadedAndDismissed) {
  startGame();
  AdNetworkBrimo wrapper;
  wrapper.initNetworkConfig("123456", "0123456789abcdef0123456789abcdef");
  EXPECT_TRUE(wrapper.NetworkConfigured);
  EXPECT_TRUE(play->logged("AdNetwork SDK configured with app id 123456"));
  wrapper.initializeNetworkInterstitial("55555");
  wrapper.requestNetworkInterstitial("55555");
  EXPECT_EQ(wrapper.InterstitialID, "55555");
  EXPECT_TRUE(wrapper.NetworkInterstitialLoaded);
  EXPECT_TRUE(play->logged(networkLine("onInterstitialLoadedEvent")));
  EXPECT_TRUE(play->logged("Requesting AdNetwork SDK interstitial 55555"));

  wrapper.showInterstitial("55555");
  EXPECT_TRUE(play->logged(networkLine("onInterstitialShownEvent")));
  EXPECT_TRUE(wrapper.NetworkInterstitialLoaded);
  AdNetworkSdk::Viewer::clickInterstitial();
  EXPECT_TRUE(play->logged(networkLine("onInterstitialClickedEvent")));
  AdNetworkSdk::Viewer::dismissInterstitial();
  EXPECT_TRUE(play->logged(networkLine("onInterstitialDismissedEvent")));
  EXPECT_FALSE(wrapper.NetworkInterstitialLoaded);

  // Takes no id and loads the unit remembered from the last request. The loaded line is then
  // counted twice: once for the first request, once for this reload.
  wrapper.ReloadNetworkInterstitial();
  EXPECT_TRUE(wrapper.NetworkInterstitialLoaded);
  EXPECT_EQ(countLogged(*play, networkLine("onInterstitialLoadedEvent")), 2);
}

// Covers two ways to fail: showing a unit that is not loaded, and requesting one when the network
// has no ad. Both end in a log line with the unit id, and neither loaded flag is set.
TEST_F(AdNetworkBrimoTest, FailuresAreOnlyLogged) {
  startGame();
  AdNetworkBrimo wrapper;
  wrapper.initNetworkConfig("123456", "key");
  wrapper.initializeNetworkInterstitial("55555");
  wrapper.initializeNetworkRewarded("66666");
  wrapper.showInterstitial("55555");  // nothing loaded yet
  EXPECT_TRUE(play->logged(networkLine("onInterstitialShownFailedEvent: 55555")));
  AdNetworkSdk::Viewer::setFill(false);
  wrapper.requestNetworkInterstitial("55555");
  wrapper.requestNetworkRewarded("66666");
  EXPECT_TRUE(play->logged(networkLine("onInterstitialFailedEvent: no fill for unit 55555")));
  EXPECT_TRUE(play->logged(networkLine("onRewardedVideoFailedEvent: no fill for unit 66666")));
  EXPECT_FALSE(wrapper.NetworkInterstitialLoaded);
  EXPECT_FALSE(wrapper.NetworkRewardedLoaded);
}

// Runs the same video twice, closed without and with a reward. The logged line differs, but the
// flag and the cached video must go in both cases, and a reload must work afterwards.
TEST_F(AdNetworkBrimoTest, RewardedVideoClosedClearsTheFlagAndTheCache) {
  struct Case {
    bool earned;
    std::string line;
  };
  for (const Case& c : {Case{false, "onRewardedVideoClosedEvent: No Reward"},
                        Case{true, "onRewardedVideoClosedEvent: name: reward, amount: 1"}}) {
    SCOPED_TRACE(c.earned);
    AdNetworkSdk::reset();
    // The old game is dropped first because startGame() builds the new one before it assigns the
    // pointer, so two games would exist for a moment. The new game also brings a log without the
    // first case's lines.
    play.reset();
    startGame();
    AdNetworkBrimo wrapper;
    wrapper.initNetworkConfig("123456", "key");
    wrapper.initializeNetworkRewarded("66666");
    wrapper.requestNetworkRewarded("66666");
    EXPECT_EQ(wrapper.RewardUnitID, "66666");
    EXPECT_TRUE(wrapper.NetworkRewardedLoaded);
    EXPECT_TRUE(play->logged(networkLine("onRewardedVideoLoadedEvent: 66666")));
    EXPECT_TRUE(AdNetworkSdk::hasCachedVideo("66666"));
    wrapper.ShowNetworkRewarded("66666");
    EXPECT_TRUE(play->logged(networkLine("onRewardedVideoShownEvent")));
    AdNetworkSdk::Viewer::clickRewardedVideo();
    EXPECT_TRUE(play->logged(networkLine("onRewardedVideoClickedEvent: 66666")));
    AdNetworkSdk::Viewer::closeRewardedVideo(c.earned);
    EXPECT_TRUE(play->logged(networkLine(c.line)));
    EXPECT_FALSE(wrapper.NetworkRewardedLoaded);
    EXPECT_FALSE(AdNetworkSdk::hasCachedVideo("66666"));
    wrapper.ReloadNetworkRewarded();
    EXPECT_TRUE(wrapper.NetworkRewardedLoaded);
  }
}

// An unready rewarded video is dropped in silence, unlike an interstitial, which logs a
// shown-failed event. The log is cleared after the setup so that an empty log speaks for the show
// call alone.
TEST_F(AdNetworkBrimoTest, ShowingARewardedVideoThatIsNotReadyDoesNothing) {
  startGame();
  AdNetworkBrimo wrapper;
  wrapper.initNetworkConfig("123456", "key");
  wrapper.initializeNetworkRewarded("66666");
  play->clearLog();
  wrapper.ShowNetworkRewarded("66666");
  EXPECT_TRUE(play->log().empty()) << ::testing::PrintToString(play->log());
}

// Before the first request the wrapper has no unit to load again, so the reloads and the cache
// clear must return without reaching a logging path. The configuration lines are cleared first.
TEST_F(AdNetworkBrimoTest, ReloadsAndCacheClearsBeforeAnyRequestDoNothing) {
  startGame();
  AdNetworkBrimo wrapper;
  wrapper.initNetworkConfig("123456", "key");
  play->clearLog();
  wrapper.ReloadNetworkInterstitial();
  wrapper.ReloadNetworkRewarded();
  wrapper.clearCacheRewardedVideo();
  EXPECT_TRUE(play->log().empty()) << ::testing::PrintToString(play->log());
  EXPECT_FALSE(wrapper.NetworkInterstitialLoaded);
}

// A configured SDK is not enough: a unit has to be initialised before it is requested. Otherwise
// the SDK only warns and raises no loaded event, which leaves the flag false.
TEST_F(AdNetworkBrimoTest, UnitsThatWereNotInitialisedAreIgnoredBySdk) {
  startGame();
  AdNetworkBrimo wrapper;
  wrapper.initNetworkConfig("123456", "key");
  wrapper.requestNetworkInterstitial("77777");
  EXPECT_FALSE(wrapper.NetworkInterstitialLoaded);
  EXPECT_TRUE(
      play->logged("AdNetwork SDK warning: interstitial request for unit 77777 ignored: the unit was not loaded"));
}

// In a development build the ids passed by the caller are replaced from the settings: app 999999
// becomes 246810, interstitial 99999 becomes 13579 and rewarded 88888 becomes 24680. The wrapper's
// fields keep the replaced ids, which is why a reload also stays on the development unit.
TEST_F(AdNetworkBrimoTest, DevelopmentBuildUsesTheDevelopmentConfiguration) {
  startGame(/*development=*/true);
  AdNetworkBrimo wrapper;
  wrapper.initNetworkConfig("999999", "ffffffffffffffffffffffffffffffff");
  EXPECT_EQ(AdNetworkSdk::appId(), "246810");
  EXPECT_TRUE(play->logged("AdNetwork SDK configured with app id 246810"));
  wrapper.initializeNetworkInterstitial("99999");
  wrapper.requestNetworkInterstitial("99999");
  EXPECT_EQ(wrapper.InterstitialID, "13579");
  EXPECT_TRUE(wrapper.NetworkInterstitialLoaded);
  EXPECT_TRUE(play->logged("Requesting AdNetwork SDK interstitial 13579"));
  wrapper.showInterstitial("99999");
  AdNetworkSdk::Viewer::dismissInterstitial();
  wrapper.ReloadNetworkInterstitial();
  EXPECT_TRUE(wrapper.NetworkInterstitialLoaded);  // the development unit again

  wrapper.initializeNetworkRewarded("88888");
  wrapper.requestNetworkRewarded("88888");
  EXPECT_EQ(wrapper.RewardUnitID, "24680");
  EXPECT_TRUE(play->logged(networkLine("onRewardedVideoLoadedEvent: 24680")));
}

// Looks for both keys that pass through the code, the one from the settings and the one given by
// the caller, with the current wrapper and the old component writing to the same log.
TEST_F(AdNetworkBrimoTest, TheApiKeyNeverReachesTheLog) {
  startGame(/*development=*/true);
  {
    AdNetworkBrimo wrapper;
    wrapper.initNetworkConfig("999999", "ffffffffffffffffffffffffffffffff");
    wrapper.initializeNetworkInterstitial("1");
    wrapper.requestNetworkInterstitial("1");
  }
  play->loadJson(
      R"({ "name": "Old", "objects": [ { "name": "Ads", "components": [ { "type": "AdNetworkBrimoOld" } ] } ] })");
  play->frames(2);
  // Without this check an empty log would pass the loop below without testing anything.
  ASSERT_FALSE(play->log().empty());
  for (const std::string& line : play->log()) {
    EXPECT_EQ(line.find(kDevKey), std::string::npos) << line;
    EXPECT_EQ(line.find("ffffffffffffffffffffffffffffffff"), std::string::npos) << line;
  }
}

// A development build does not fall back on the caller's values when its settings are missing.
// Each missing setting is named, and without an app id the SDK stays unconfigured.
TEST_F(AdNetworkBrimoTest, MissingDevelopmentSettingsAreNamed) {
  EngineConfig config;
  config.developmentBuild = true;
  play = std::make_unique<TestGame>(std::initializer_list<RegisterFn>{registerAdsComponents}, config);
  AdNetworkBrimo wrapper;
  wrapper.initNetworkConfig("123456", "key");
  EXPECT_TRUE(play->logged("AdNetwork: setting adnetwork.dev_app_id is not set"));
  EXPECT_TRUE(play->logged("AdNetwork: setting adnetwork.api_key is not set"));
  EXPECT_TRUE(play->logged("AdNetwork SDK warning: configure without an app id ignored"));
  EXPECT_FALSE(AdNetworkSdk::isConfigured());
}

// Starts from a complete configuration and spoils two values, so the messages can only come from
// those. The message for the app id quotes the bad value; the one for the key gives the expected
// shape and must not quote it.
TEST_F(AdNetworkBrimoTest, MisshapenSettingsAreNamedButNotTheKey) {
  EngineConfig config = developmentConfig(true);
  config.settings["adnetwork.dev_app_id"] = "12ab";
  config.settings["adnetwork.api_key"] = "NOT-A-KEY";
  play = std::make_unique<TestGame>(std::initializer_list<RegisterFn>{registerAdsComponents}, config);
  AdNetworkBrimo wrapper;
  wrapper.initNetworkConfig("123456", "key");
  EXPECT_TRUE(play->logged("AdNetwork: setting adnetwork.dev_app_id should be 6 decimal digits, not \"12ab\""));
  EXPECT_TRUE(play->logged("AdNetwork: setting adnetwork.api_key should be 32 lowercase hexadecimal characters"));
  for (const std::string& line : play->log()) EXPECT_EQ(line.find("NOT-A-KEY"), std::string::npos) << line;
}

// Each configure call adds a full set of handlers and does not replace the earlier ones. One
// loaded event then runs two handlers and gives two lines, so callers should configure a wrapper
// once.
TEST_F(AdNetworkBrimoTest, ConfiguringTwiceMakesEveryEventLogTwice) {
  startGame();
  AdNetworkBrimo wrapper;
  wrapper.initNetworkConfig("123456", "key");
  wrapper.initNetworkConfig("123456", "key");
  EXPECT_EQ(AdNetworkSdk::events().interstitialLoaded.size(), 2u);
  EXPECT_EQ(AdNetworkSdk::events().rewardedVideoClosed.size(), 2u);
  wrapper.initializeNetworkInterstitial("55555");
  wrapper.requestNetworkInterstitial("55555");
  EXPECT_EQ(countLogged(*play, networkLine("onInterstitialLoadedEvent")), 2);
  wrapper.showInterstitial("55555");
  EXPECT_EQ(countLogged(*play, networkLine("onInterstitialShownEvent")), 2);
}

// The event lists are static and live longer than a wrapper, so its handlers have to leave with
// it; one left behind would refer to a destroyed object. The loaded list goes from 1 entry to 0 at
// the closing brace.
TEST_F(AdNetworkBrimoTest, AWrapperThatIsGoneHearsNoMoreEvents) {
  startGame();
  {
    AdNetworkBrimo wrapper;
    wrapper.initNetworkConfig("123456", "key");
    EXPECT_EQ(AdNetworkSdk::events().interstitialLoaded.size(), 1u);
  }
  EXPECT_EQ(AdNetworkSdk::events().interstitialLoaded.size(), 0u);
  EXPECT_EQ(AdNetworkSdk::events().rewardedVideoFailed.size(), 0u);
}

// Gives no unit ids, so the component has to take them from the settings.
const char* kOldScene = R"({ "name": "Old", "objects": [
  { "name": "Ads", "components": [ { "type": "AdNetworkBrimoOld" } ] } ] })";

// The old component needs no configure call: it does that itself in its first frame, hence the
// single frame before the checks. It uses its own app id although this is not a development build.
// Showing the rewarded video uses it up, so it is no longer ready afterwards.
TEST_F(AdNetworkBrimoTest, OldVariantConfiguresOnStartWithItsOwnAppId) {
  startGame();
  play->loadJson(kOldScene);
  play->frames(1);
  EXPECT_TRUE(AdNetworkSdk::isConfigured());
  EXPECT_EQ(AdNetworkSdk::appId(), "135791");
  EXPECT_TRUE(play->logged("AdNetwork SDK configured with app id 135791"));
  auto& old = play->component<AdNetworkBrimoOld>("/Ads");
  EXPECT_EQ(old.adUnit, "11111");
  EXPECT_EQ(old.rewAdUnit, "22222");
  old.initializeInterstitial();
  old.requestInterstitial();
  old.showInterstitial();
  EXPECT_TRUE(play->logged("Initialising AdNetwork SDK interstitial"));
  EXPECT_TRUE(play->logged("Requesting AdNetwork SDK interstitial 11111"));
  EXPECT_TRUE(play->logged("Displaying AdNetwork SDK interstitial"));
  old.initRewardedVideo();
  old.requestRewardedVideo();
  EXPECT_TRUE(AdNetworkSdk::isRewardedVideoReady("22222"));
  old.showRewardedVideo();
  EXPECT_FALSE(AdNetworkSdk::isRewardedVideoReady("22222"));
  old.clearCacheRewardedVideo();
  EXPECT_FALSE(AdNetworkSdk::hasCachedVideo("22222"));
}

// Ids written in the scene take precedence over the settings: the request names 33333, not the
// 11111 that the settings offer.
TEST_F(AdNetworkBrimoTest, OldVariantUnitsComeFromTheScene) {
  startGame();
  play->loadJson(R"({ "name": "Old", "objects": [ { "name": "Ads", "components": [
        { "type": "AdNetworkBrimoOld", "adUnit": "33333", "rewAdUnit": "44444" } ] } ] })");
  play->frames(1);
  auto& old = play->component<AdNetworkBrimoOld>("/Ads");
  old.initializeInterstitial();
  old.requestInterstitial();
  EXPECT_TRUE(play->logged("Requesting AdNetwork SDK interstitial 33333"));
}

// Each initialisation adds another failure handler, so one failed request is logged twice. These
// lines are the plain SDK message, without the prefix and rule that networkLine adds.
TEST_F(AdNetworkBrimoTest, OldVariantFailureLoggerAddedTwiceLogsTwice) {
  startGame();
  play->loadJson(kOldScene);
  play->frames(1);
  auto& old = play->component<AdNetworkBrimoOld>("/Ads");
  old.initRewardedVideo();
  old.initRewardedVideo();
  AdNetworkSdk::Viewer::setFill(false);
  old.requestRewardedVideo();
  EXPECT_EQ(countLogged(*play, "no fill for unit 22222"), 2);
}

}  // namespace

// The remote ads settings against a real settings file on loopback.

#include "AdsTestSupport.h"

#include "ads/AdsComponents.h"
#include "ads/BrimoServerAds.h"

#include <gtest/gtest.h>

namespace {

// The object's name matters: ads() finds the component by the path /ServerAds.
const char* kSettingsScene = R"({ "name": "Boot", "objects": [
  { "name": "ServerAds", "components": [ { "type": "BrimoServerAds" } ] } ] })";

// adsEnabled is text and not a bool so that cases can write words such as "False", "0" or nothing
// at all into the file.
struct Entry {
  int id;
  std::string bundleId;
  std::string adsEnabled;
};

// Leaves the count element out when count is unset, which lets a test reach the component's
// default. Values are written without escaping, so they must not contain XML markup characters.
std::string settingsFile(std::optional<int> count, const std::vector<Entry>& entries) {
  std::string xml = "<games>\n";
  if (count) xml += "  <count id=\"" + std::to_string(*count) + "\"/>\n";
  for (const Entry& e : entries) {
    xml += "  <game id=\"" + std::to_string(e.id) + "\"><bundleId>" + e.bundleId + "</bundleId><adsEnabled>" +
           e.adsEnabled + "</adsEnabled></game>\n";
  }
  return xml + "</games>\n";
}

class BrimoServerAdsTest : public ::testing::Test {
 protected:
  // Both are static and outlive a game. A leftover pickGame would start the walk at a later id,
  // and a leftover instance would make the new component look like a second copy.
  void SetUp() override {
    BrimoServerAds::pickGame = 0;
    BrimoServerAds::_instance = nullptr;
  }

  void start(const std::string& file) {
    // The file has to be in place before the scene is loaded, because the component fetches it as
    // soon as it starts.
    server.serve(kAdsSettingsFile, file);
    startGame();
  }

  void startGame(const std::string& platform = "other") {
    play = std::make_unique<TestGame>(std::initializer_list<RegisterFn>{registerAdsComponents},
                                      configFor(server, platform));
    play->loadJson(kSettingsScene);
    settle();
  }

  // Frames until nothing of the component is running.
  void settle() {
    // A failed ASSERT returns from this helper only; the calling test goes on.
    ASSERT_TRUE(framesUntil(*play, [&] { return ads().runningSequences() == 0; })) << "settings never settled";
  }

  BrimoServerAds& ads() { return play->component<BrimoServerAds>("/ServerAds"); }

  LoopbackServer server;
  std::unique_ptr<TestGame> play;
};

struct WalkCase {
  const char* name;
  std::string file;
  bool adsEnabling;
  std::string adsValue;
  bool matched;  // "Bundle Identifier matched" logged
};

// Each case is one file and the state it must leave. Only the exact word "false" switches ads off;
// "False", "0" and an empty value leave them on. The app id may be part of a longer text, such as
// a store link. Without a count the walk covers three ids, so an entry with id 3 is found and one
// with id 4 is not. A file without entries leaves ads off.
TEST_F(BrimoServerAdsTest, TheWalkFindsThisAppsEntry) {
  const std::string other = "com.maker.othergame";
  const std::string store = std::string("https://play.example/store/apps/details?id=") + kAppId;
  const std::vector<WalkCase> cases = {
      {"own entry second, switched off", settingsFile(2, {{1, other, "true"}, {2, kAppId, "false"}}), false, "false",
       true},
      {"own entry with another word", settingsFile(2, {{1, other, "false"}, {2, kAppId, "False"}}), true, "False",
       true},
      {"own entry with a digit", settingsFile(1, {{1, kAppId, "0"}}), true, "0", true},
      {"own entry empty", settingsFile(1, {{1, kAppId, ""}}), true, "", true},
      {"own entry first, switched off", settingsFile(3, {{1, kAppId, "false"}, {2, other, "true"}}), false, "false",
       true},
      {"ids out of order", settingsFile(3, {{1, other, "true"}, {3, "x", "true"}, {2, kAppId, "false"}}), true, "",
       false},
      {"no entry for this app", settingsFile(2, {{1, other, "false"}, {2, "com.maker.third", "false"}}), true, "",
       false},
      {"empty file", "<games></games>", false, "", false},
      {"empty file with a count", "<games><count id=\"4\"/></games>", false, "", false},
      {"a store link names the app", settingsFile(1, {{1, store, "false"}}), false, "false", true},
      {"an id above the count", settingsFile(1, {{1, other, "true"}, {2, kAppId, "false"}}), true, "", false},
      {"no count: three entries", settingsFile(std::nullopt, {{1, "a", ""}, {2, "b", ""}, {3, kAppId, "false"}}), false,
       "false", true},
      {"no count: a fourth is never reached",
       settingsFile(std::nullopt, {{1, "a", ""}, {2, "b", ""}, {3, "c", ""}, {4, kAppId, "false"}}), true, "", false},
  };
  for (const WalkCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The walk moves this static on, so every case has to begin at 0 again.
    BrimoServerAds::pickGame = 0;
    play.reset();
    start(c.file);
    EXPECT_EQ(ads().adsEnabling, c.adsEnabling);
    EXPECT_EQ(ads().adsValue, c.adsValue);
    EXPECT_EQ(play->logged("Bundle Identifier matched"), c.matched);
    play.reset();
  }
}

// The count promises three entries but the file holds two. The walk ends at id 2 and keeps that
// entry's text, even though it belongs to another app.
TEST_F(BrimoServerAdsTest, TheEntryExaminedLastIsKept) {
  start(settingsFile(3, {{1, "com.maker.a", "x"}, {2, "com.maker.b", "y"}}));
  EXPECT_EQ(ads().promoText, "com.maker.b");
  EXPECT_EQ(BrimoServerAds::pickGame, 2);
}

// Three platforms with one fetch each must add up to 3 hits on the one path.
TEST_F(BrimoServerAdsTest, EveryPlatformReadsTheSameFile) {
  for (const char* platform : {"android", "ios", "other"}) {
    SCOPED_TRACE(platform);
    BrimoServerAds::pickGame = 0;
    server.serve(kAdsSettingsFile, settingsFile(1, {{1, kAppId, "false"}}));
    play.reset();
    startGame(platform);
    EXPECT_TRUE(play->logged("Bundle Identifier matched"));
    play.reset();
  }
  EXPECT_TRUE(pollUntil([&] { return server.hits(kAdsSettingsFile) == 3; }));
}

// Ads stay off when nothing usable was read, whether the download failed or the file was bad. The
// out-of-range case needs an id below -32768, and -40000 is.
TEST_F(BrimoServerAdsTest, DownloadAndFileFaultsKeepAdsOff) {
  struct Case {
    const char* name;
    // Prepares the case's server; one that does nothing leaves the path unserved, which gives the
    // 404.
    std::function<void(LoopbackServer&)> route;
    // Compared as a prefix, since the XML error goes on with an offset.
    std::string line;
  };
  const std::vector<Case> cases = {
      {"not found", [](LoopbackServer&) {}, "Brimo icon ERROR: 404 Not Found"},
      {"malformed", [](LoopbackServer& s) { s.serve(kAdsSettingsFile, "<games><game id=\"1\">"); },
       "Brimo ads settings bad file: XML is not well-formed at offset "},
      {"id out of range", [](LoopbackServer& s) { s.serve(kAdsSettingsFile, "<games><game id=\"-40000\"/></games>"); },
       "Brimo ads settings bad file: the id of a game element: \"-40000\" is outside the 16-bit range -32768 to 32767"},
      {"no bundleId", [](LoopbackServer& s) { s.serve(kAdsSettingsFile, "<games><game id=\"1\"/></games>"); },
       "Brimo ads settings bad file: the game element with id 1 has no bundleId element"},
      {"own entry without adsEnabled",
       [](LoopbackServer& s) {
         s.serve(kAdsSettingsFile,
                 std::string("<games><game id=\"1\"><bundleId>") + kAppId + "</bundleId></game></games>");
       },
       "Brimo ads settings bad file: the game element with id 1 has no adsEnabled element"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BrimoServerAds::pickGame = 0;
    play.reset();
    // Declared inside the loop, so it ends with each pass. The game that points at it is therefore
    // released by hand at the end of the body, before the server goes.
    LoopbackServer failing;
    c.route(failing);
    play = std::make_unique<TestGame>(std::initializer_list<RegisterFn>{registerAdsComponents}, configFor(failing));
    play->loadJson(kSettingsScene);
    settle();
    EXPECT_NE(loggedStartingWith(*play, c.line), "") << ::testing::PrintToString(play->log());
    EXPECT_FALSE(ads().adsEnabling);
    play.reset();
  }
}

// Entry 1 belongs to another app, so its missing adsEnabled does no harm and ads are switched on.
// Entry 2 then fails for want of a bundleId, which stops the walk but does not take back what
// entry 1 set.
TEST_F(BrimoServerAdsTest, AFaultAfterAnotherAppsEntryKeepsWhatWasSet) {
  start("<games><count id=\"2\"/><game id=\"1\"><bundleId>com.maker.a</bundleId></game><game id=\"2\"/></games>");
  EXPECT_TRUE(ads().adsEnabling);
  EXPECT_EQ(ads().promoText, "com.maker.a");
}

// The first component survives the scene change, so the pointer taken here stays usable. The copy
// must remove its object without fetching: the hit count and pickGame stay where the first walk
// left them.
TEST_F(BrimoServerAdsTest, ASecondCopyInALaterSceneRemovesItselfAndTheFirstKeepsItsResult) {
  start(settingsFile(2, {{1, "com.maker.other", "true"}, {2, kAppId, "false"}}));
  BrimoServerAds* first = &ads();
  EXPECT_EQ(BrimoServerAds::Instance(), first);
  const int fetches = server.hits(kAdsSettingsFile);

  play->loadJson(
      R"({ "name": "Menu", "objects": [ { "name": "Later", "components": [ { "type": "BrimoServerAds" } ] } ] })");
  // Gives the copy time to start and its object time to be removed.
  play->frames(3);
  EXPECT_EQ(SceneObject::findObjectsOfType<BrimoServerAds>().size(), 1u);
  EXPECT_EQ(SceneObject::findByPath("/Later"), nullptr);
  EXPECT_EQ(BrimoServerAds::Instance(), first);
  EXPECT_FALSE(first->adsEnabling);
  EXPECT_EQ(first->adsValue, "false");
  EXPECT_EQ(BrimoServerAds::pickGame, 2);  // the copy walked nothing
  EXPECT_EQ(server.hits(kAdsSettingsFile), fetches);
}

// Builds the game without start(), since the first check needs a game whose scene is not loaded
// yet. After that, Instance() must find the component before any frame has run.
TEST_F(BrimoServerAdsTest, InstanceIsNoneWithoutAnObjectAndForgottenWithIt) {
  server.serve(kAdsSettingsFile, settingsFile(1, {{1, kAppId, "true"}}));
  play = std::make_unique<TestGame>(std::initializer_list<RegisterFn>{registerAdsComponents}, configFor(server));
  EXPECT_EQ(BrimoServerAds::Instance(), nullptr);
  play->loadJson(kSettingsScene);
  ASSERT_NE(BrimoServerAds::Instance(), nullptr);
  SceneObject::destroy(play->object("/ServerAds"));
  play->frames(1);
  // The field is read directly first, which shows that the destroyed component cleared it itself.
  EXPECT_EQ(BrimoServerAds::_instance, nullptr);
  EXPECT_EQ(BrimoServerAds::Instance(), nullptr);
}

}  // namespace

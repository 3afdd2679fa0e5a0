// Ad plans: the records and their JSON text.

#include "AdsTestSupport.h"

#include "ads/AdSequence.h"
#include "ads/AdsComponents.h"
#include "ads/JsonGenerator.h"
#include "platform/Registry.h"

#include <gtest/gtest.h>

namespace {

// Checks the ad plan records and the text JsonGenerator makes from them. The first tests pin a
// record's defaults, its one-shot IsFirst flag and the enum numbers. The generator tests then load
// one shared scene into a fresh headless game and compare the result with one shared expected
// string, which depends on those defaults and numbers. The last test looks the component types up
// in the registry after a game has registered them.
TEST(AdSequence, IsFirstIsTrueOnceThenFalse) {
  AdSequence record;
  EXPECT_TRUE(record.IsFirst());
  EXPECT_FALSE(record.IsFirst());
  EXPECT_FALSE(record.IsFirst());
  AdSequence other;
  EXPECT_TRUE(other.IsFirst());
}

TEST(AdSequence, DefaultsAndCount) {
  AdSequence record;
  EXPECT_TRUE(record.adSequence.empty());
  EXPECT_EQ(record.failOver, AdNetwork::EMPTY);
  EXPECT_EQ(record.failOver2, AdNetwork::EMPTY);
  EXPECT_TRUE(record.skipFirst);
  EXPECT_EQ(record.Count(), 0);
  record.Count(4);
  EXPECT_EQ(record.Count(), 4);
}

// These numbers end up in the generated text, so renumbering the enum would change what kPlanJson
// expects.
TEST(AdNetworkMembers, KeepTheirNumbers) {
  EXPECT_EQ(static_cast<int>(AdNetwork::BRIMOINTERSTITIAL), 3);
  EXPECT_EQ(static_cast<int>(AdNetwork::EngineAdsRewardedVideo), 6);
  EXPECT_EQ(static_cast<int>(AdNetwork::NetworkRewarded), 8);
}

// The first entry names one network and gives another as a number, so both spellings are read. The
// second leaves fields out to bring in their defaults.
const char* kPlanScene = R"({ "name": "Tools", "objects": [ { "name": "Generator", "components": [
  { "type": "JsonGenerator", "JsonString": "previous", "GamesList": {
      "Adsequence": [ { "adSequence": ["BRIMOINTERSTITIAL", 7], "failOver": "NetworkRewarded", "skipFirst": false },
                      { "adSequence": [] } ],
      "AllBundleIds": ["org.backhoe.game", "com.maker.other"] } } ] } ] })";

// BRIMOINTERSTITIAL becomes 3, 7 stays 7 and NetworkRewarded becomes 8; the omitted failOver2
// becomes 0 and the second entry's omitted skipFirst becomes true. The comparison is exact, so key
// order and spacing count too.
const std::string kPlanJson = R"({"Adsequence":[{"adSequence":[3,7],"failOver":8,"failOver2":0,"skipFirst":false},)"
                              R"({"adSequence":[],"failOver":0,"failOver2":0,"skipFirst":true}],)"
                              R"("AllBundleIds":["org.backhoe.game","com.maker.other"]})";

TEST(JsonGenerator, WritesThePlanFromTheScene) {
  TestGame play({registerAdsComponents});
  play.loadJson(kPlanScene);
  auto& generator = play.component<JsonGenerator>("/Generator");
  EXPECT_EQ(generator.JsonString, "previous");  // nothing happens at start
  EXPECT_TRUE(generator.DataisPresent());
  EXPECT_EQ(generator.FetchJson(), kPlanJson);
  // FetchJson returns the text without storing it; GenerateJson is the call that replaces
  // JsonString.
  EXPECT_EQ(generator.JsonString, "previous");
  generator.GenerateJson();
  EXPECT_EQ(generator.JsonString, kPlanJson);
}

// One empty list is enough to count as no data, so each list is emptied alone and then both
// together.
TEST(JsonGenerator, WithoutDataLogsAndKeepsThePreviousText) {
  struct Case {
    const char* name;
    bool bundleIds;
    bool sequences;
  };
  for (const Case& c :
       {Case{"no bundle ids", false, true}, Case{"no sequences", true, false}, Case{"nothing", false, false}}) {
    SCOPED_TRACE(c.name);
    TestGame play({registerAdsComponents});
    play.loadJson(kPlanScene);
    auto& generator = play.component<JsonGenerator>("/Generator");
    if (!c.bundleIds) generator.GamesList.AllBundleIds.clear();
    if (!c.sequences) generator.GamesList.Adsequence.clear();
    EXPECT_FALSE(generator.DataisPresent());
    generator.GenerateJson();
    EXPECT_EQ(generator.JsonString, "previous");
    EXPECT_TRUE(play.logged("NO Data in the Inspector window"));
    // Without data the return value is the literal "abc", not an empty string, so a caller cannot
    // detect failure by testing for empty.
    EXPECT_EQ(generator.FetchJson(), "abc");
    EXPECT_TRUE(play.logged("NO Data in the Inspector window, Failed to Fetch"));
  }
}

TEST(AdsComponents, AreRegisteredByName) {
  TestGame play({registerAdsComponents});
  for (const char* name : {"CrossPromo", "PromoIcon2", "BrimoServerAds", "AdNetworkBrimoOld", "JsonGenerator"}) {
    EXPECT_NE(Registry::instance().find(name), nullptr) << name;
  }
  const ClassInfo* promo = Registry::instance().find("CrossPromo");
  // Stops the test here on null, because the lines below dereference promo.
  ASSERT_NE(promo, nullptr);
  for (const char* op : {"requestBrimoAds", "showBrimoAds", "goPromoGame", "closePromoGame", "setThumb"}) {
    EXPECT_NE(promo->findOp(op), nullptr) << op;
  }
  EXPECT_NE(promo->findClassField("pickGame"), nullptr);
}

}  // namespace

// The privacy consent screen, first in the build order.
#include "FrontendGame.h"
#include "platform/App.h"
#include "platform/Text.h"

namespace {

// Checks the gate that stands before the splash scene. The screen passes on by itself only when
// PolicyAgreed is stored as 1; otherwise it waits, and Continue stores that 1 and loads the next
// scene. Quit and the policy button must leave the key absent. The policy comes from the server
// when a base address is set, and from bundled text in the game's own scene.
constexpr const char* kPanel = "/Canvas/Consent";

TEST(Consent, AFreshInstallWaitsThenContinueStoresTheConsentAndGoesOn) {
  FrontendGame game;
  game.loadScene("Consent");
  game.seconds(1.0);
  EXPECT_TRUE(game.on(kPanel));
  EXPECT_EQ(game.scene(), "Consent");
  game.click("/Canvas/Consent/Continue");
  // prefInt answers -999 for a missing key, so a 1 here was really stored.
  EXPECT_EQ(game.prefInt("PolicyAgreed"), 1);
  EXPECT_EQ(game.scene(), "Splash");
}

TEST(Consent, AStoredConsentPassesStraightOn) {
  FrontendGame game;
  PrefsStore::setInt("PolicyAgreed", 1);
  game.loadScene("Consent");
  game.frames(1);
  EXPECT_EQ(game.scene(), "Splash");
}

TEST(Consent, OnlyOneCountsAsConsent) {
  FrontendGame game;
  // A value that is not zero but also not 1 shows that the test is for exactly 1.
  PrefsStore::setInt("PolicyAgreed", 2);
  game.loadScene("Consent");
  game.seconds(0.5);
  EXPECT_EQ(game.scene(), "Consent");
  EXPECT_TRUE(game.on(kPanel));
}

TEST(Consent, QuitStoresNothing) {
  FrontendGame game;
  game.loadScene("Consent");
  game.click("/Canvas/Consent/Quit");
  EXPECT_TRUE(App::quitRequested());
  EXPECT_FALSE(PrefsStore::hasKey("PolicyAgreed"));
  EXPECT_EQ(game.scene(), "Consent");
}

TEST(Consent, ThePolicyPageOpensFromTheServerAndAcceptsNothing) {
  FrontendGame game("https://games.example.org");
  // Emptied first, so the list compared below holds only what this click opened.
  App::drainOpened();
  game.loadScene("Consent");
  game.click("/Canvas/Consent/Policy");
  EXPECT_EQ(App::drainOpened(), std::vector<std::string>{"https://games.example.org/privacy-policy.html"});
  EXPECT_FALSE(PrefsStore::hasKey("PolicyAgreed"));
  EXPECT_TRUE(game.on(kPanel));
}

TEST(Consent, WithoutAServerAddressThePolicyButtonSaysSoAndOpensNothing) {
  FrontendGame game;
  App::drainOpened();
  game.loadScene("Consent");
  game.click("/Canvas/Consent/Policy");
  EXPECT_TRUE(App::drainOpened().empty());
  EXPECT_TRUE(
      game.logged("BrimoPrivacyPolicyController: no privacy policy address is configured (no server base address)"));
}

TEST(Consent, OfflineThePolicyButtonShowsTheBundledPolicyPageByPage) {
  // The game's own consent scene and bundled policy.
  TestGame game{{registerFlowComponents, registerFrontendComponents}};
  ASSERT_EQ(game.engine().scenes().loadNow("Consent"), "");
  game.frames(2);
  const auto on = [&](const std::string& path) { return game.object(path).activeSelf(); };
  EXPECT_FALSE(on("/Canvas/Consent/PolicyPanel"));
  game.click("/Canvas/Consent/Policy");
  ASSERT_TRUE(on("/Canvas/Consent/PolicyPanel"));
  // Both readers fetch the text anew at each call, because turning a page changes it.
  const auto text = [&] { return game.object("/Canvas/Consent/PolicyPanel/Text").getComponent<Text>()->text; };
  const auto page = [&] { return game.object("/Canvas/Consent/PolicyPanel/Page").getComponent<Text>()->text; };
  // A search backwards from position 0 can match only at the very start, so this tests the heading
  // as a prefix.
  EXPECT_EQ(text().rfind("BACKHOE - PRIVACY POLICY", 0), 0u) << text();
  EXPECT_EQ(page(), "page 1 of 3");
  game.click("/Canvas/Consent/PolicyPanel/Previous");
  EXPECT_EQ(page(), "page 1 of 3") << "the first page stays";
  // Four presses from page 1 of 3: two turn the page and the other two must change nothing.
  for (int i = 0; i < 4; ++i) game.click("/Canvas/Consent/PolicyPanel/Next");
  EXPECT_EQ(page(), "page 3 of 3") << "the last page stays";
  EXPECT_NE(text().find("Changes\nIf this policy changes"), std::string::npos) << text();
  game.click("/Canvas/Consent/PolicyPanel/Close");
  EXPECT_FALSE(on("/Canvas/Consent/PolicyPanel"));
  EXPECT_FALSE(PrefsStore::hasKey("PolicyAgreed"));
  EXPECT_TRUE(on(kPanel));
}

TEST(Consent, AConsentScreenOutsideTheBuildOrderDoesNotReloadTheFirstScene) {
  FrontendGame game;
  // Stored consent makes the screen try to go on at once, without a click, and that is when it
  // needs a next scene.
  PrefsStore::setInt("PolicyAgreed", 1);
  game.loadJson(
      R"({ "name": "Elsewhere", "objects": [ { "name": "Consent", "components": [ { "type": "BrimoPrivacyPolicyController" } ] } ] })");
  game.frames(2);
  // Staying here matters: a scene that is not found in the order must not be taken as the one
  // before the first, or consent would be loaded again.
  EXPECT_EQ(game.scene(), "Elsewhere");
  EXPECT_TRUE(game.logged(
      "BrimoPrivacyPolicyController: the scene \"Elsewhere\" is not in the build order: no next scene to load"));
}

}  // namespace

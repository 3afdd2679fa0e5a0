// The privacy consent screen, first in the build order.
#include "FrontendGame.h"
#include "platform/App.h"

namespace {

constexpr const char* kPanel = "/Canvas/Consent";

TEST(Consent, AFreshInstallWaitsThenContinueStoresTheConsentAndGoesOn) {
  FrontendGame game;
  game.loadScene("Consent");
  game.seconds(1.0);
  EXPECT_TRUE(game.on(kPanel));
  EXPECT_EQ(game.scene(), "Consent");
  game.click("/Canvas/Consent/Continue");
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
  EXPECT_TRUE(game.logged(
      "BrimoPrivacyPolicyController: no privacy policy address is configured (no server base address)"));
}

TEST(Consent, AConsentScreenOutsideTheBuildOrderDoesNotReloadTheFirstScene) {
  FrontendGame game;
  PrefsStore::setInt("PolicyAgreed", 1);
  game.loadJson(R"({ "name": "Elsewhere", "objects": [ { "name": "Consent", "components": [ { "type": "BrimoPrivacyPolicyController" } ] } ] })");
  game.frames(2);
  EXPECT_EQ(game.scene(), "Elsewhere");
  EXPECT_TRUE(game.logged(
      "BrimoPrivacyPolicyController: the scene \"Elsewhere\" is not in the build order: no next scene to load"));
}

}  // namespace

// The mission briefing panel and the typewriter text.
#include "FrontendGame.h"
#include "flow/MissionUI.h"
#include "frontend/BrimoAutoType.h"
#include "platform/HudMarkerManager.h"
#include "platform/Image.h"
#include "platform/RectTransform.h"
#include "platform/Text.h"
#include "platform/Time.h"

namespace {

using Ads = std::vector<std::string>;
// Covers a panel that slides between a shown and a hidden height, and a text writer that shares
// its fixture. One call both opens and hides the panel, depending on the active flag, and an
// opening also sets a close for five seconds later. The cases place presses, pauses and the close
// button around that pending close. The writer is checked by reading the caption between frames.
constexpr float kShown = 105.0f, kHidden = 1537.0f;

class Briefing : public ::testing::Test {
 protected:
  // The level is stored before the load and decides the picture. Marker drawing is turned off and
  // the log emptied, so that what the tests find there comes from the opening itself.
  void SetUp() override {
    PrefsStore::setInt("level", 3);
    game.loadFile("frontend/briefing.json");
    game.frames(1);
    game.component<HudMarkerManager>("/Hud").setDrawing(false);
    game.clearLog();
  }
  MissionUI& ui() { return game.component<MissionUI>("/Briefing"); }
  float panelY() { return game.component<RectTransform>("/Canvas/Panel").anchoredPosition.y; }
  FrontendGame game;
};

TEST_F(Briefing, OpeningShowsTheLevelsPictureAndTheMarkers) {
  ui().btnOpenBriefing();
  EXPECT_EQ(game.ads(), (Ads{"ShowYS", "ShowBanner"}));
  EXPECT_TRUE(game.on("/Canvas/Panel"));
  EXPECT_EQ(game.component<Image>("/Canvas/Panel").sprite.id, "briefing-3");
  EXPECT_TRUE(ui().active);
  EXPECT_TRUE(game.component<HudMarkerManager>("/Hud").drawing);
  // At 0.06 s the panel is still on its way down; by 0.12 s it must stand exactly at 105, not just
  // near it.
  game.seconds(0.06);
  EXPECT_GT(panelY(), kShown);
  game.seconds(0.06);
  EXPECT_EQ(panelY(), kShown);
}

TEST_F(Briefing, ItHidesItselfFiveSecondsAfterOpening) {
  ui().btnOpenBriefing();
  game.seconds(4.9);
  EXPECT_EQ(panelY(), kShown);
  game.seconds(0.3);
  EXPECT_EQ(panelY(), kHidden);
  EXPECT_FALSE(ui().active);
}

TEST_F(Briefing, OpeningAgainWithinFiveSecondsHidesItAtOnce) {
  ui().btnOpenBriefing();
  game.seconds(1.0);
  ui().btnOpenBriefing();
  EXPECT_FALSE(ui().active);
  game.seconds(0.12);
  EXPECT_EQ(panelY(), kHidden);
  // This reaches 5.12 s, past the first opening's close at 5 s, which must not turn the panel
  // round again.
  game.seconds(4.0);  // the pending close runs and finds it hidden
  EXPECT_EQ(panelY(), kHidden);
  EXPECT_FALSE(ui().active);
}

TEST_F(Briefing, ANewOpeningCancelsThePendingClose) {
  ui().btnOpenBriefing();
  game.seconds(1.0);
  ui().btnOpenBriefing();  // hide
  game.seconds(1.0);
  ui().btnOpenBriefing();  // show again at 2 s: hides at 7 s, not at 5 s
  // Now at 6.5 s: the first close would have struck at 5 s. The next step reaches 7.2 s, past the
  // second one at 7 s.
  game.seconds(4.5);
  EXPECT_EQ(panelY(), kShown);
  EXPECT_TRUE(ui().active);
  game.seconds(0.7);
  EXPECT_EQ(panelY(), kHidden);
}

TEST_F(Briefing, AfterTheCloseButtonItStaysUntilPressedAgain) {
  ui().btnOpenBriefing();
  game.seconds(0.5);
  ui().btnCloseBriefing();
  EXPECT_FALSE(game.on("/Canvas/Panel"));
  ui().btnOpenBriefing();  // still active: only resets the panel to hidden
  EXPECT_TRUE(game.on("/Canvas/Panel"));
  EXPECT_FALSE(ui().active);
  game.seconds(0.2);
  EXPECT_EQ(panelY(), kHidden);
  ui().btnOpenBriefing();
  // Well past the usual five seconds: after the close button an opening is no longer hidden by
  // itself.
  game.seconds(8.0);
  EXPECT_EQ(panelY(), kShown);
  EXPECT_TRUE(ui().active);
}

TEST_F(Briefing, TheAutomaticHideWaitsWhilePaused) {
  ui().btnOpenBriefing();
  game.seconds(1.0);
  Time::setTimeScale(0.0f);
  game.seconds(10.0);
  EXPECT_EQ(panelY(), kShown);
  Time::setTimeScale(1.0f);
  // 1 s before the pause and 4.2 s after it make 5.2 s of game time; the 10 s between do not
  // count.
  game.seconds(4.2);
  EXPECT_EQ(panelY(), kHidden);
}

TEST_F(Briefing, AShortPictureListIsLoggedAndThePanelStillOpens) {
  // Level 3 uses entry 2, counted from zero, so two entries are one too few.
  game.component<GameManager>("/GameManager").instruction.resize(2);
  ui().btnOpenBriefing();
  EXPECT_TRUE(ui().active);
  EXPECT_TRUE(game.logged("MissionUI: gm.instruction has 2 entries on /Briefing: entry 2 is missing"));
}

// ---------------------------------------------------------------- typewriter

class Typewriter : public Briefing {
 protected:
  BrimoAutoType& typist() { return game.component<BrimoAutoType>("/Typist"); }
  Text& caption() { return game.component<Text>("/Canvas/Caption"); }
};

TEST_F(Typewriter, WritesOneCharacterThenAFrameAndAPauseEach) {
  caption().text = "old";
  typist().typeText(&caption(), "abcdefghij");
  EXPECT_EQ(caption().text, "a") << "the first at once";
  // Each further character: one frame (0.02 s here) and 0.2 s.
  game.seconds(0.2);
  EXPECT_EQ(caption().text, "a");
  game.seconds(0.04);
  EXPECT_EQ(caption().text, "ab");
  // Brings the total to 1.92 s. The ninth character came at 8 * 0.22 = 1.76 s and the tenth is due
  // at 1.98 s.
  game.seconds(9 * 0.22 - 0.24 - 0.06);
  EXPECT_EQ(caption().text, "abcdefghi");
  game.seconds(0.08);
  EXPECT_EQ(caption().text, "abcdefghij");
  game.seconds(1.0);
  EXPECT_EQ(caption().text, "abcdefghij");
}

TEST_F(Typewriter, NeverSplitsACharacter) {
  // Even without a pause each character takes a frame, so reading after every frame catches each
  // stage. In UTF-8 ü and ß are two bytes each, and writing by bytes would show a broken half.
  typist().letterPause = 0.0f;
  typist().typeText(&caption(), "Grüße");
  std::vector<std::string> seen{caption().text};
  for (int i = 0; i < 20; ++i) {
    game.frames(1);
    if (caption().text != seen.back()) seen.push_back(caption().text);
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"G", "Gr", "Grü", "Grüß", "Grüße"}));
}

}  // namespace

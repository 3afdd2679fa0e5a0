// The black transition of game-scene event lists, on the level controller's overlay.
#include "FrontendGame.h"
#include "frontend/BlackScreenHandler.h"
#include "platform/Image.h"

namespace {

// Follows one fade to black, hold and fade back on the game clock. The fixture first lets the
// level's own fade-in end, so the overlay starts switched off and whatever shows later comes from
// the transition. Each timed case writes delaytime, then activates /Transition, and measures its
// times from that activation. /Middle marks full black and /After the end of the fade back, and
// both are checked again with no overlay in the scene.
class BlackTransition : public ::testing::Test {
 protected:
  void SetUp() override {
    game.loadFile("frontend/black.json");
    game.seconds(2.1);  // the level's own fade-in has switched the overlay off
    ASSERT_FALSE(game.on("/Canvas/Black"));
  }
  BlackScreenHandler& handler() { return game.component<BlackScreenHandler>("/Transition"); }
  float alpha() { return game.component<Image>("/Canvas/Black").color.a; }
  FrontendGame game;
};

struct TimingCase {
  float delaytime;  // seconds fully black
};

class Timings : public BlackTransition, public ::testing::WithParamInterface<TimingCase> {};

TEST_P(Timings, FadeInStayBlackFadeOut) {
  const double hold = GetParam().delaytime;
  handler().delaytime = static_cast<float>(hold);
  double elapsed = 0.0;  // game seconds since the transition started
  // Takes a time since the start, not a step, and runs only the difference: 0.5 after 0.02 runs
  // 0.48 s. The times must therefore rise.
  auto runTo = [&](double t) {
    game.seconds(t - elapsed);
    elapsed = t;
  };
  game.object("/Transition").setActive(true);  // allowstart: one transition when it starts
  runTo(0.02);
  EXPECT_TRUE(game.on("/Canvas/Black"));
  runTo(0.5);
  EXPECT_NEAR(alpha(), 0.5f, 0.03f);
  EXPECT_FALSE(game.on("/Middle"));
  runTo(1.04);
  EXPECT_TRUE(game.on("/Middle")) << "fully black";
  // With no hold there is no plateau to look at, and 0.96 would lie before the 1.04 already
  // reached.
  if (hold > 0.0) {
    runTo(0.96 + hold);
    EXPECT_EQ(alpha(), 1.0f);
  }
  // Half way through the second fade: with a hold of 2.5 this is 4.0 s.
  runTo(1.5 + hold);
  EXPECT_NEAR(alpha(), 0.5f, 0.05f);
  EXPECT_FALSE(game.on("/After"));
  EXPECT_TRUE(game.on("/Canvas/Black"));
  runTo(2.06 + hold);
  EXPECT_FALSE(game.on("/Canvas/Black"));
  EXPECT_TRUE(game.on("/After"));
}

INSTANTIATE_TEST_SUITE_P(Hold, Timings, ::testing::Values(TimingCase{1.0f}, TimingCase{0.0f}, TimingCase{2.5f}));

TEST_F(BlackTransition, WithoutResetTheFadeStartsFromThePresentAlpha) {
  handler().resetblack = false;
  handler().allowstart = false;
  game.object("/Transition").setActive(true);
  game.frames(1);
  EXPECT_FALSE(game.on("/Canvas/Black")) << "allowstart off: nothing at start";
  // From 0.8 half the remaining 0.2 is covered in 0.5 s, giving 0.9; a fade from clear would read
  // about 0.5.
  game.component<Image>("/Canvas/Black").color.a = 0.8f;
  handler().blackscrren();
  game.seconds(0.5);
  EXPECT_NEAR(alpha(), 0.9f, 0.02f);
}

// Without the level controller's overlay only the picture goes: Middle and after keep their times.
class TimingsWithoutOverlay : public ::testing::TestWithParam<TimingCase> {};

TEST_P(TimingsWithoutOverlay, MiddleAndAfterComeAtTheirTimes) {
  FrontendGame game;
  game.loadFile("frontend/black_no_overlay.json");
  game.seconds(2.1);
  const double hold = GetParam().delaytime;
  game.component<BlackScreenHandler>("/Transition").delaytime = static_cast<float>(hold);
  double elapsed = 0.0;
  auto runTo = [&](double t) {
    game.seconds(t - elapsed);
    elapsed = t;
  };
  game.object("/Transition").setActive(true);
  runTo(0.96);
  EXPECT_TRUE(game.logged("BlackScreenHandler: gm.blackscreen is not set on /Transition"));
  EXPECT_FALSE(game.on("/Middle")) << "the fade to black still takes 1 s";
  runTo(1.04);
  EXPECT_TRUE(game.on("/Middle"));
  runTo(1.96 + hold);
  EXPECT_FALSE(game.on("/After")) << "black for delaytime, then 1 s back";
  runTo(2.06 + hold);
  EXPECT_TRUE(game.on("/After"));
}

INSTANTIATE_TEST_SUITE_P(Hold, TimingsWithoutOverlay,
                         ::testing::Values(TimingCase{1.0f}, TimingCase{0.0f}, TimingCase{2.5f}));

}  // namespace

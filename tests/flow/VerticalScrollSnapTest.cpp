// The level board's page scroller: pages laid out downwards, dragged by the pointer through
// the UI, snapped to whole pages.
#include "FlowGame.h"
#include "engine/ui/UiSystem.h"
#include "flow/VerticalScrollSnap.h"
#include "platform/RectTransform.h"

namespace {

constexpr float kPage = 400.0f;

class PageScroller : public ::testing::Test {
 protected:
  void SetUp() override {
    game.engine().addModule(&ui);
    game.loadFile("flow/board.json");
    game.frames(1);
  }
  void TearDown() override { game.engine().removeModule(&ui); }

  VerticalScrollSnap& list() { return game.component<VerticalScrollSnap>("/Canvas/List"); }
  float contentY() { return game.component<RectTransform>("/Canvas/List/Pages").anchoredPosition.y; }
  // A finger on the list moving `up` screen pixels in steps, then lifted.
  void swipe(float up, int steps = 5) {
    Vec2 at(0.0f);
    ASSERT_TRUE(ui.centreOf(game.object("/Canvas/List"), at));
    ui.pointer({0, PointerPhase::Down, at});
    game.frames(1);
    for (int i = 0; i < steps; ++i) {
      at.y -= up / steps;
      ui.pointer({0, PointerPhase::Drag, at});
      game.frames(1);
    }
    ui.pointer({0, PointerPhase::Up, at});
    game.frames(1);
  }

  FlowGame game;
  UiSystem ui;
};

TEST_F(PageScroller, LaysThePagesOutDownwardsAndStartsOnTheStartingPage) {
  EXPECT_EQ(game.component<RectTransform>("/Canvas/List/Pages/Page2").anchoredPosition.y, -2 * kPage);
  EXPECT_EQ(list().currentScreen, 1);
  EXPECT_EQ(contentY(), kPage);
  EXPECT_EQ(list().pageCount(), 3);
}

TEST_F(PageScroller, FollowsTheFingerWhileHeld) {
  Vec2 at(0.0f);
  ASSERT_TRUE(ui.centreOf(game.object("/Canvas/List"), at));
  ui.pointer({0, PointerPhase::Down, at});
  game.frames(1);
  ui.pointer({0, PointerPhase::Drag, at - Vec2(0, 70)});
  game.seconds(0.5);
  EXPECT_FLOAT_EQ(contentY(), kPage + 70);
}

struct SwipeCase {
  float up;  // screen pixels, negative for down
  int page;  // snapped to
};

class Swipes : public PageScroller, public ::testing::WithParamInterface<SwipeCase> {};

TEST_P(Swipes, SnapToAWholePage) {
  swipe(GetParam().up);
  EXPECT_EQ(list().currentScreen, GetParam().page);
  game.seconds(1.0);
  EXPECT_EQ(contentY(), GetParam().page * kPage);
}

INSTANTIATE_TEST_SUITE_P(Distances, Swipes,
                         ::testing::Values(SwipeCase{60, 1},      // short: back to where it was
                                           SwipeCase{120, 2},     // past the threshold: next page
                                           SwipeCase{-130, 0},    // down: earlier page
                                           SwipeCase{700, 2},     // far: stops at the last page
                                           SwipeCase{-900, 0}));  // and at the first

TEST_F(PageScroller, ButtonsTurnOnePageAndStopAtTheEnds) {
  list().NextScreen();
  list().NextScreen();
  EXPECT_EQ(list().currentScreen, 2);
  list().GoToScreen(-4);
  EXPECT_EQ(list().currentScreen, 0);
  game.seconds(1.0);
  EXPECT_EQ(contentY(), 0.0f);
}

}  // namespace

namespace {

// Levels 1 done, 2 open and current, 3 locked in the menu: each page shows its own level.
TEST(BoardPages, EachPageShowsItsOwnLevelsCompletionAndLockAsTheMenuDoes) {
  FlowGame game;
  PrefsStore::setInt("Level1", 1);
  PrefsStore::setInt("levelUnlock", 2);
  PrefsStore::setInt("level", 2);
  game.loadFile("flow/board_states.json");
  game.frames(1);
  const auto on = [&](const std::string& path) { return game.object(path).activeSelf(); };
  struct Case {
    int page;
    bool done, locked;
  };
  for (const Case& c : {Case{0, true, false}, Case{1, false, false}, Case{2, false, true}}) {
    const std::string page = "/Canvas/List/Pages/Page" + std::to_string(c.page);
    EXPECT_EQ(on(page + "/Done"), c.done) << page;
    EXPECT_EQ(on(page + "/Locked"), c.locked) << page;
  }
  // The board's badge follows the page on screen, not the current level.
  EXPECT_TRUE(on("/Canvas/AlreadySelect"));
  EXPECT_FALSE(on("/Canvas/Select"));
  game.component<VerticalScrollSnap>("/Canvas/List").NextScreen();
  EXPECT_FALSE(on("/Canvas/AlreadySelect"));
  EXPECT_TRUE(on("/Canvas/Select"));
  // Any level can still be chosen on the board, a locked one too.
  game.component<VerticalScrollSnap>("/Canvas/List").levelnumber(3);
  EXPECT_EQ(PrefsStore::getInt("level"), 3);
}

}  // namespace

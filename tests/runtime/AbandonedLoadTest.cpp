// Background loads whose requester is gone: one held back is dropped with its parsed scene (a
// loading screen left before it let its load in); one allowed to activate still comes in.
#include <chrono>
#include <memory>
#include <thread>

#include "platform/SceneManager.h"
#include "support/TestGame.h"

namespace {

EngineConfig assets() {
  EngineConfig c;
  c.assetsDir = TestGame::fixturePath("runtime/assets");
  return c;
}

template <class Done> bool framesUntil(TestGame& game, Done done, double boundSeconds = 5.0) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(boundSeconds);
  while (!done()) {
    if (std::chrono::steady_clock::now() > until) return false;
    game.frames(1);
    std::this_thread::yield();
  }
  return true;
}

TEST(AbandonedLoadTest, AHeldBackLoadNobodyHoldsIsDropped) {
  TestGame game({}, assets());
  SceneManager::loadScene("First");
  game.frames(1);
  auto op = SceneManager::loadSceneAsync("Second");
  op->allowActivation(false);
  ASSERT_TRUE(framesUntil(game, [&] { return op->progress() >= 0.9f; }));
  const std::weak_ptr<AsyncLoad> watch = op;
  op.reset();  // the loading screen is gone
  game.frames(1);
  EXPECT_TRUE(watch.expired()) << "the load and its parsed scene are still kept";
  game.frames(5);
  EXPECT_EQ(SceneManager::activeSceneName(), "First");
}

TEST(AbandonedLoadTest, AnAllowedLoadNobodyHoldsStillComesIn) {
  TestGame game({}, assets());
  SceneManager::loadScene("First");
  game.frames(1);
  SceneManager::loadSceneAsync("Second");
  EXPECT_TRUE(framesUntil(game, [] { return SceneManager::activeSceneName() == "Second"; }));
}

}  // namespace

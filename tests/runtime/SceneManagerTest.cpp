// Scene changes by name, by build index and in the background with activation held back.

#include "SceneTestAssets.h"
#include "engine/runtime/SceneDirector.h"
#include "platform/App.h"
#include "platform/SceneManager.h"
#include "support/TestGame.h"

TEST(SceneManagerTest, LoadsByNameAndBuildIndexAtTheEndOfTheFrame) {
  TestGame game({}, sceneTestAssets());
  EXPECT_EQ(SceneManager::sceneCountInBuildSettings(), 2);
  SceneManager::loadScene(0);
  // The request alone changes nothing; the switch happens while the next frame runs.
  EXPECT_EQ(SceneManager::activeSceneName(), "");
  game.frames(1);
  EXPECT_EQ(SceneManager::activeSceneName(), "First");
  EXPECT_NE(SceneObject::findByPath("/One"), nullptr);
  SceneManager::loadScene("Second");
  game.frames(1);
  // The scene was asked for by name, yet its build index is known: the second of two scenes has
  // index 1.
  EXPECT_EQ(SceneManager::activeBuildIndex(), 1);
  EXPECT_EQ(SceneObject::findByPath("/One"), nullptr);
}

TEST(SceneManagerTest, AnAsyncLoadWaitsAtNinetyPercentUntilActivationIsAllowed) {
  TestGame game({}, sceneTestAssets());
  SceneManager::loadScene("First");
  game.frames(1);
  auto op = SceneManager::loadSceneAsync("Second");
  // Set before a frame runs, so the load has no chance to activate itself as soon as it is ready.
  op->allowActivation(false);
  // Background loading takes real time, so the wait is bounded by the clock and not by a number of
  // frames.
  ASSERT_TRUE(framesUntil(game, [&] { return op->progress() >= 0.9f; }));
  // Ten more frames show that 0.9 is where the load rests, not a value it happens to pass through.
  game.frames(10);
  EXPECT_FLOAT_EQ(op->progress(), 0.9f);
  EXPECT_FALSE(op->isDone());
  EXPECT_EQ(SceneManager::activeSceneName(), "First");
  op->allowActivation(true);
  // Loading is already finished, so a single frame is enough to switch scenes and take progress
  // from 0.9 to 1.
  game.frames(1);
  EXPECT_TRUE(op->isDone());
  EXPECT_FLOAT_EQ(op->progress(), 1.0f);
  EXPECT_EQ(SceneManager::activeSceneName(), "Second");
}

TEST(SceneManagerTest, AMissingSceneKeepsTheRunningOneAndSaysWhy) {
  TestGame game({}, sceneTestAssets());
  SceneManager::loadScene("First");
  game.frames(1);
  SceneManager::loadScene("Nowhere");
  game.frames(1);
  EXPECT_EQ(SceneManager::activeSceneName(), "First");
  bool said = false;
  for (const auto& l : game.log()) said = said || l.find("Nowhere.json: cannot be read") != std::string::npos;
  EXPECT_TRUE(said);
  // No frame runs before the log is checked: a bad index is refused in the call itself, unlike a
  // missing file, which shows up when the load is carried out.
  SceneManager::loadScene(7);
  EXPECT_TRUE(game.logged("scene load refused: no scene at build index 7"));
}

TEST(SceneManagerTest, TheBusyIndicatorGoesAwayWhenTheNextSceneIsIn) {
  TestGame game({}, sceneTestAssets());
  App::setBusyIndicator(true);
  SceneManager::loadScene("First");
  game.frames(1);
  EXPECT_FALSE(App::busyIndicatorShown());
}

TEST(SceneManagerTest, AnAsyncLoadOfASceneThatDoesNotBuildReportsItsError) {
  TestGame game({}, sceneTestAssets());
  SceneManager::loadScene("First");
  game.frames(1);
  auto op = SceneManager::loadSceneAsync("Broken");
  // A failed load counts as done too, so code waiting on isDone() does not hang and can read the
  // reason from error().
  ASSERT_TRUE(framesUntil(game, [&] { return op->isDone(); }));
  EXPECT_NE(op->error().find("a known component type, not \"NoSuchType\""), std::string::npos) << op->error();
  EXPECT_EQ(SceneManager::activeSceneName(), "First") << "the running scene stays";
}

/*
 * Puts up the busy indicator, then leaves the wait and the load of the main menu to a sequence.
 */
#include "frontend/SplashScene.h"

#include "frontend/LevelSelection.h"
#include "platform/Registry.h"
#include "platform/SceneManager.h"

namespace {
constexpr double kSplashSeconds = 3.0;
}

void SplashScene::start() {
  LevelSelection::startDialog();
  startSequence(loadMainMenu());
}

Sequence SplashScene::loadMainMenu() {
  co_await Wait::seconds(kSplashSeconds);
  SceneManager::loadScene("MainMenu");
}

void SplashScene::describe(ClassBuilder<SplashScene>&) {}

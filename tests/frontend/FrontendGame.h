#pragma once
// A headless game with the flow and front-end components, the scene build order of
// tests/fixtures/frontend/assets (consent, splash, "MainMenu", "LoadingScene", "Game"), and
// the class-wide values of a fresh process.

#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "engine/runtime/SceneDirector.h"
#include "flow/FlowComponents.h"
#include "flow/GameManager.h"
#include "frontend/FrontendComponents.h"
#include "frontend/SettingControll.h"
#include "frontend/StayAwake.h"
#include "platform/PrefsStore.h"
#include "platform/SceneManager.h"
#include "support/TestGame.h"

inline EngineConfig frontendConfig(const std::string& serverBase = "") {
  EngineConfig config;
  config.assetsDir = TestGame::fixturePath("frontend/assets");
  config.serverBase = serverBase;
  return config;
}

class FrontendGame : public TestGame {
 public:
  explicit FrontendGame(const std::string& serverBase = "")
      : TestGame({registerFlowComponents, registerFrontendComponents}, frontendConfig(serverBase)) {
    GameManager::non_reapeatLC = false;
    GameManager::completelevelcheck = false;
    SettingControll::soundI = 1;
    SettingControll::quality = 3;
    SettingControll::control = 1;
    StayAwake::created = false;
  }
  // Loads a scene of the build by name, as a scene change would.
  void loadScene(const std::string& name) { ASSERT_EQ(engine().scenes().loadNow(name), ""); }
  std::string scene() { return SceneManager::activeSceneName(); }
  int prefInt(const std::string& key) { return PrefsStore::getInt(key, -999); }
  bool on(const std::string& path) { return object(path).activeSelf(); }
  // Waits for background work without running frames; false when it did not happen in time.
  static bool waitFor(const std::function<bool()>& done, double seconds = 10.0) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
      if (std::chrono::steady_clock::now() > until) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }
};

#pragma once
// A headless game with the flow, front-end and vehicle components, scenes by name from
// tests/fixtures/flow/assets, and the class-wide flags of a fresh process.

#include <string>

#include "flow/FlowComponents.h"
#include "flow/GameManager.h"
#include "frontend/FrontendComponents.h"
#include "platform/PrefsStore.h"
#include "platform/SceneManager.h"
#include "support/TestGame.h"
#include "vehicle/VehicleComponents.h"

inline EngineConfig flowAssets() {
  EngineConfig config;
  config.assetsDir = TestGame::fixturePath("flow/assets");
  return config;
}

class FlowGame : public TestGame {
 public:
  FlowGame() : TestGame({registerFlowComponents, registerFrontendComponents, registerVehicleComponents}, flowAssets()) {
    GameManager::non_reapeatLC = false;
    GameManager::completelevelcheck = false;
  }
  // Stored values, as the next start of the game would read them.
  int prefInt(const std::string& key) { return PrefsStore::getInt(key, -999); }
  float prefFloat(const std::string& key) { return PrefsStore::getFloat(key, -999.0f); }
  bool hasPref(const std::string& key) { return PrefsStore::hasKey(key); }
  std::string scene() { return SceneManager::activeSceneName(); }
};

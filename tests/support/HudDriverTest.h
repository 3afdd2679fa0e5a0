#pragma once
// A test of the shipped game's HUD driven as a player drives it: the real scenes, every game
// module, and the driver's commands; answers are checked to be ok on the way.
#include <gtest/gtest.h>

#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>

#include "app/GameComponents.h"
#include "app/GameModules.h"
#include "engine/driver/Driver.h"
#include "platform/Math.h"
#include "platform/RectTransform.h"
#include "platform/SceneObject.h"
#include "platform/Text.h"
#include "support/TestGame.h"

class HudDriverTest : public ::testing::Test {
 protected:
  nlohmann::json ask(const std::string& line) {
    nlohmann::json answer = nlohmann::json::parse(driver.handle(line));
    EXPECT_TRUE(answer["ok"]) << line << " -> " << answer.dump();
    return answer;
  }
  void click(const std::string& path) { ask(nlohmann::json({{"cmd", "click"}, {"object", path}}).dump()); }
  nlohmann::json state() { return ask(R"({"cmd":"state"})"); }
  bool shown() { return state()["touchControls"]; }
  float timeScale() { return state()["timeScale"]; }
  bool on(const std::string& path) { return SceneObject::findByPath(path) && game.object(path).activeInHierarchy(); }
  Vec2 centre(const std::string& path) {
    const Vec4 r = game.component<RectTransform>(path).screenRect();
    return {0.5f * (r.x + r.z), 0.5f * (r.y + r.w)};
  }
  void pointer(Vec2 at, const char* phase) {
    ask(nlohmann::json({{"cmd", "pointer"}, {"x", at.x}, {"y", at.y}, {"phase", phase}}).dump());
    ask(R"({"cmd":"frames","n":2})");
  }
  // Keyboard use for `seconds`, by a key that changes nothing a HUD test looks at.
  void keyUse(double seconds) {
    for (double t = 0; t < seconds; t += 0.5) {
      ask(R"({"cmd":"tap","code":101})");  // E: the camera view
      ask(R"({"cmd":"seconds","s":0.5})");
    }
  }
  std::string keyLabel(const std::string& button) { return game.component<Text>(button + "/Key").text; }

  TestGame game{std::initializer_list<RegisterFn>{registerGameComponents}};
  GameModules modules{game.engine()};
  Driver driver{game.engine()};
  bool connected = (modules.connect(driver), true);
};

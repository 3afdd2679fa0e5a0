// The sandbox through the whole game: opened from the main menu, dug with a player's keys,
// read through the driver.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/GameComponents.h"
#include "app/GameModules.h"
#include "engine/driver/Driver.h"
#include "engine/runtime/SceneDirector.h"
#include "support/TestGame.h"

using nlohmann::json;

namespace {

const std::string Bucket = "/Backhoe/arrow0/Arrow1/Arrow2/Arrow3/arrow5/Arrow4/HandMount/Hand/BucketGeo";

// Runs the whole game headless and speaks to it in JSON: keys and clicks go in through the driver,
// and component fields come back the same way. Each test connects the modules to the driver before
// loading a scene.
class Sandbox : public ::testing::Test {
 protected:
  json ask(const json& command) { return json::parse(driver.handle(command.dump())); }
  // A missing "ok" counts as a failure. The null then returned makes a conversion to a number
  // throw, so a failed read cannot pass as 0.
  json value(const json& command) {
    const json answer = ask(command);
    EXPECT_TRUE(answer.value("ok", false)) << command.dump() << ": " << answer.dump();
    return answer.value("value", json());
  }
  json terrain(const std::string& field) {
    return value({{"cmd", "get"}, {"object", "/Terrain"}, {"component", "DeformableTerrain"}, {"field", field}});
  }
  // The inner braces hold two numbers, so they become a JSON array: heightAt(0, -5) sends [0.0,
  // -5.0].
  float heightAt(float x, float z) {
    return value({{"cmd", "call"},
                  {"object", "/Terrain"},
                  {"component", "DeformableTerrain"},
                  {"op", "heightAt"},
                  {"args", {x, z}}});
  }
  void hold(int key, double seconds) {
    ask({{"cmd", "key"}, {"code", key}, {"down", true}});
    ask({{"cmd", "seconds"}, {"s", seconds}});
    ask({{"cmd", "key"}, {"code", key}, {"down", false}});
  }

  // Declared first because the modules and the driver are built from its engine; members are
  // destroyed in reverse, so it also outlives them.
  TestGame game{{registerGameComponents}};
  GameModules modules{game.engine()};
  Driver driver{game.engine()};
};

TEST_F(Sandbox, TheMainMenuButtonBesidePlayOpensIt) {
  modules.connect(driver);
  // loadNow answers with a text that is empty on success, so a failure prints its reason.
  ASSERT_EQ(game.engine().scenes().loadNow("MainMenu"), "");
  game.frames(5);
  EXPECT_TRUE(ask({{"cmd", "click"}, {"object", "/Canvas/MainMenu/Sandbox"}})["ok"]);
  game.frames(3);
  EXPECT_EQ(ask({{"cmd", "state"}})["scene"], "Sandbox");
  EXPECT_EQ(heightAt(0.0f, -5.0f), 0.0f);
}

TEST_F(Sandbox, TheArmDigsWithThePlayersKeysAndTheReadoutShowsIt) {
  modules.connect(driver);
  ASSERT_EQ(game.engine().scenes().loadNow("Sandbox"), "");
  game.frames(50);
  EXPECT_EQ(terrain("dugVolume"), 0.0);
  // Boom down: the bucket into the ground behind the machine, where the arm slows.
  const json boomSpeed = {
      {"cmd", "get"}, {"object", "/Backhoe"}, {"component", "RearArron"}, {"field", "speedRear_Arrow2"}};
  // Read before any key is down: the reference for the slowed arm now and the freed arm at the
  // end.
  const double freeSpeed = value(boomSpeed);
  // Not hold(), since the speed has to be read while the key is still down and the bucket is in
  // the ground.
  ask({{"cmd", "key"}, {"code", 'k'}, {"down", true}});
  ask({{"cmd", "seconds"}, {"s", 1.5}});
  EXPECT_LT(double(value(boomSpeed)), freeSpeed * 0.9) << "the ground holds the arm back";
  ask({{"cmd", "key"}, {"code", 'k'}, {"down", false}});
  hold('u', 2.0);  // stick in: dragged towards the machine
  hold('n', 1.0);  // curl
  hold('i', 1.5);  // boom up: out of the ground with its load
  game.frames(30);

  const double dug = terrain("dugVolume"), carried = terrain("carriedVolume");
  const double load = value({{"cmd", "get"}, {"object", Bucket}, {"component", "SoilBucket"}, {"field", "load"}});
  EXPECT_GT(dug, 0.03);
  // One pass of the arm digs at most one bucketful, 0.25, plus rounding.
  EXPECT_LE(dug, 0.25 + 1e-4);
  EXPECT_NEAR(carried, load, 1e-4);
  // Soil spilled on the way up counts as dumped, so the sum still balances: 0.20 dug may be 0.18
  // carried and 0.02 dumped.
  EXPECT_NEAR(carried + double(terrain("dumpedVolume")), dug, 1e-4);
  EXPECT_LT(heightAt(0.0f, -4.5f), -0.05f) << "a cut behind the machine";
  EXPECT_EQ(value({{"cmd", "get"}, {"object", Bucket + "/SoilPivot"}, {"property", "active"}}), true);
  const std::string text =
      value({{"cmd", "get"}, {"object", "/HUD/GamePlay/Readout/Text"}, {"component", "Text"}, {"field", "text"}});
  // Searching backwards from position 0 can match only at the start, so this tests the prefix and
  // leaves the figures open.
  EXPECT_EQ(text.rfind("DUG ", 0), 0u) << text;
  EXPECT_EQ(ask({{"cmd", "state"}})["scene"], "Sandbox");
  // Compared exactly: the speed has to return to its original value, with no drift left from the
  // slowing.
  EXPECT_EQ(double(value(boomSpeed)), freeSpeed) << "out of the ground the arm is free again";
}

}  // namespace

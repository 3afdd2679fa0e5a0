// Each level is played with a player's controls through the real game scene, real physics and
// the UI, starting from the save a player would have when the level comes up.
#include <cmath>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/GameComponents.h"
#include "app/GameModules.h"
#include "app/Playthrough.h"
#include "engine/driver/Driver.h"
#include "engine/runtime/SceneDirector.h"
#include "platform/PrefsStore.h"
#include "support/TestGame.h"

namespace {

// A level as its script describes it: the number and the save a player has when it comes up
// ("start": {"fresh": true} for a first start, else the parking pose {"x", "z", "yaw"} where
// the previous level left the machine).
struct LevelStart {
  int level = 0;
  bool fresh = false;
  float x = 0, z = 0, yaw = 0;
  std::string script;
};

void PrintTo(const LevelStart& s, std::ostream* os) { *os << "level " << s.level << " (" << s.script << ")"; }

std::vector<LevelStart> levelScripts() {
  std::vector<LevelStart> out;
  for (int n = 1; n <= 12; ++n) {
    const std::string path = std::string(BACKHOE_SOURCE_DIR) + "/tests/playthrough/level" + std::to_string(n) + ".json";
    nlohmann::json script;
    std::string error;
    if (!Playthrough::readScript(path, script, error)) continue;
    const nlohmann::json start = script.value("start", nlohmann::json::object());
    out.push_back({n, start.value("fresh", false), start.value("x", 0.0f), start.value("z", 0.0f),
                   start.value("yaw", 0.0f), path});
  }
  return out;
}

class LevelPlay : public ::testing::TestWithParam<LevelStart> {
 protected:
  // The save a player has when this level is next: earlier levels done and unlocked, the
  // machine parked where the previous level left it.
  void storeProgress(const LevelStart& s) {
    PrefsStore::setInt("level", s.level);
    PrefsStore::setInt("levelUnlock", s.level);
    for (int n = 1; n < s.level; ++n) PrefsStore::setInt("Level" + std::to_string(n), 1);
    if (s.fresh) return;  // a fresh install: the first start writes the defaults
    for (int n = s.level; n <= 10; ++n) PrefsStore::setInt("Level" + std::to_string(n), 0);
    PrefsStore::setInt("Level", 0);
    PrefsStore::setInt("id", 1);
    PrefsStore::setInt("key", 1);
    PrefsStore::setFloat("px", s.x);
    PrefsStore::setFloat("py", -7.42f);
    PrefsStore::setFloat("pz", s.z);
    PrefsStore::setFloat("rx", 0);
    PrefsStore::setFloat("ry", s.yaw);
    PrefsStore::setFloat("rz", 0);
  }

  TestGame game{{registerGameComponents}};
  GameModules modules{game.engine()};
  Driver driver{game.engine()};
};

}  // namespace

TEST_P(LevelPlay, IsCompletedWithAPlayersControls) {
  const LevelStart& s = GetParam();
  storeProgress(s);
  modules.connect(driver);
  ASSERT_EQ(game.engine().scenes().loadNow("Game"), "");

  nlohmann::json script;
  std::string error;
  ASSERT_TRUE(Playthrough::readScript(s.script, script, error)) << error;
  Playthrough play(driver);
  ASSERT_TRUE(play.run(script, error)) << error;

  EXPECT_EQ(PrefsStore::getInt("Level" + std::to_string(s.level)), 1) << "the completion flag";
  EXPECT_EQ(PrefsStore::getInt("levelUnlock"), std::min(s.level + 1, 12)) << "the next level is unlocked";
  // The stored pose is where the machine stood when the level was completed (level 5 stores
  // the fixed start pose instead).
  SceneObject& vehicle = game.object("/Backhoe");
  const Vec3 p = vehicle.position();
  if (s.level == 5) {
    EXPECT_NEAR(PrefsStore::getFloat("px"), -85.8f, 1e-3f);
    EXPECT_NEAR(PrefsStore::getFloat("pz"), -32.33f, 1e-3f);
  } else {
    EXPECT_NEAR(PrefsStore::getFloat("px"), p.x, 0.5f);
    EXPECT_NEAR(PrefsStore::getFloat("pz"), p.z, 0.5f);
  }
  EXPECT_FLOAT_EQ(PrefsStore::getFloat("py"), -7.42f);
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelPlay, ::testing::ValuesIn(levelScripts()),
                         [](const auto& test) { return "Level" + std::to_string(test.param.level); });

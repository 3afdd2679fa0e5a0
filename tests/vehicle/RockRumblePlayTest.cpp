// The knock on rock in the real game: a level's own playthrough script (a player's controls,
// the real scene, physics and UI) strikes stone, and the pad's record has the short knock.
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>

#include "app/GameComponents.h"
#include "app/GameModules.h"
#include "app/Playthrough.h"
#include "engine/driver/Driver.h"
#include "engine/input/InputState.h"
#include "engine/runtime/SceneDirector.h"
#include "platform/PrefsStore.h"
#include "support/TestGame.h"

namespace {

struct RockLevel {
  int level;
  float x, z, yaw;  // where the level before left the machine
};
void PrintTo(const RockLevel& l, std::ostream* os) { *os << "level " << l.level; }

class RockKnock : public ::testing::TestWithParam<RockLevel> {
 protected:
  void start(const RockLevel& l) {
    // The save a player has when the level is next, as the playthroughs set it up.
    PrefsStore::setInt("level", l.level);
    PrefsStore::setInt("levelUnlock", l.level);
    for (int n = 1; n < l.level; ++n) PrefsStore::setInt("Level" + std::to_string(n), 1);
    for (int n = l.level; n <= 10; ++n) PrefsStore::setInt("Level" + std::to_string(n), 0);
    PrefsStore::setInt("Level", 0);
    PrefsStore::setInt("id", 1);
    PrefsStore::setInt("key", 1);
    PrefsStore::setFloat("px", l.x);
    PrefsStore::setFloat("py", -7.42f);
    PrefsStore::setFloat("pz", l.z);
    PrefsStore::setFloat("rx", 0);
    PrefsStore::setFloat("ry", l.yaw);
    PrefsStore::setFloat("rz", 0);
    modules.connect(driver);
    ASSERT_EQ(game.engine().scenes().loadNow("Game"), "");
  }
  int knocks() {
    int n = 0;
    for (const InputState::Rumble& r : game.engine().input().rumbles()) n += r.seconds == 0.08f;
    return n;
  }

  TestGame game{{registerGameComponents}};
  GameModules modules{game.engine()};
  Driver driver{game.engine()};
};

TEST_P(RockKnock, ThePlaythroughStrikesRockAndThePadKnocks) {
  const RockLevel& l = GetParam();
  start(l);
  nlohmann::json script;
  std::string error;
  const std::string path =
      std::string(BACKHOE_SOURCE_DIR) + "/tests/playthrough/level" + std::to_string(l.level) + ".json";
  ASSERT_TRUE(Playthrough::readScript(path, script, error)) << error;
  Playthrough play(driver);
  ASSERT_TRUE(play.run(script, error)) << error;
  EXPECT_GE(knocks(), 3) << "a knock for each stone pick or boulder";
}

INSTANTIATE_TEST_SUITE_P(Levels, RockKnock,
                         ::testing::Values(RockLevel{4, -16.1f, -32.33f, 90}, RockLevel{8, 62.5f, 20.6f, 264}),
                         [](const auto& test) { return "Level" + std::to_string(test.param.level); });

}  // namespace

// Level 1 played from the objective line alone: the test reads the line, does what it says
// (drive to the shown marker, hold the keys it names until the line moves on, wait while the
// machine works) and nothing else.
#include <cctype>
#include <string>
#include <vector>
#include <nlohmann/json.hpp>

#include "app/GameComponents.h"
#include "app/GameModules.h"
#include "app/Playthrough.h"
#include "engine/driver/Driver.h"
#include "engine/runtime/SceneDirector.h"
#include "platform/PrefsStore.h"
#include "support/TestGame.h"

using nlohmann::json;

namespace {

class ObjectivePlay : public ::testing::Test {
 protected:
  json ask(const json& command) { return json::parse(driver.handle(command.dump())); }
  std::string objective() { return ask({{"cmd", "hud"}})["objective"].get<std::string>(); }
  json position(const std::string& path) {
    return ask({{"cmd", "get"}, {"object", path}, {"property", "position"}})["value"];
  }

  // The keys the line names: the single capital letters after its dash ("boom down K").
  static std::vector<char> keysNamed(const std::string& line) {
    std::vector<char> keys;
    const size_t dash = line.find(" - ");
    if (dash == std::string::npos) return keys;
    const std::string what = line.substr(dash) + " ";
    for (size_t i = 1; i + 1 < what.size(); ++i)
      if (std::isupper(static_cast<unsigned char>(what[i])) && what[i - 1] == ' ' && !std::isalpha(static_cast<unsigned char>(what[i + 1])))
        keys.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(what[i]))));
    return keys;
  }

  // Holds a key until the line changes, at most `s` game seconds.
  void holdUntilChange(char key, double s) {
    const std::string before = objective();
    ask({{"cmd", "key"}, {"code", key}, {"down", true}});
    for (double t = 0; t < s && objective() == before; t += 0.1) ask({{"cmd", "seconds"}, {"s", 0.1}});
    ask({{"cmd", "key"}, {"code", key}, {"down", false}});
  }

  // Drives onto the pad the shown marker stands on, facing the way the pad runs.
  bool park(std::string& failure) {
    const json at = position("/Levels/Level1/ParkMarker");
    const json heading = ask({{"cmd", "get"}, {"object", "/Levels/Level1/Parking"}, {"property", "eulerAngles"}})["value"];
    const json script = {{"level", 1},
                         {"steps", {{{"do", "drive_to"}, {"x", at[0]}, {"z", at[2]}, {"heading", heading[1]}, {"tolerance", 0.4}}}}};
    Playthrough play(driver);
    return play.run(script, failure) || failure.find("is not 1 at the end") != std::string::npos;
  }

  TestGame game{{registerGameComponents}};
  GameModules modules{game.engine()};
  Driver driver{game.engine()};
};

TEST_F(ObjectivePlay, LevelOneIsCompletedFollowingOnlyTheObjectiveLine) {
  PrefsStore::setInt("level", 1);
  PrefsStore::setInt("levelUnlock", 1);
  modules.connect(driver);
  ASSERT_EQ(game.engine().scenes().loadNow("Game"), "");
  ask({{"cmd", "seconds"}, {"s", 2.5}});  // the briefing slides away
  const json card = ask({{"cmd", "get"}, {"object", "/HUD/Briefing/Panel/Steps/Text"}, {"component", "Text"}, {"field", "text"}});
  EXPECT_EQ(card["value"].get<std::string>().rfind("1. Drive onto the yellow pad", 0), 0u) << card.dump();

  std::vector<std::string> seen;
  for (int round = 0; round < 200 && PrefsStore::getInt("Level1") != 1; ++round) {
    const std::string line = objective();
    if (seen.empty() || seen.back() != line) seen.push_back(line);
    ASSERT_FALSE(line.empty()) << "no objective shown";
    if (line.rfind("Park", 0) == 0) {
      std::string failure;
      ASSERT_TRUE(park(failure)) << failure;
    } else if (line.rfind("Done", 0) == 0 || line.find(", wait") != std::string::npos) {
      ask({{"cmd", "seconds"}, {"s", 0.5}});
    } else {
      const std::vector<char> keys = keysNamed(line);
      ASSERT_FALSE(keys.empty()) << "no key named in \"" << line << "\"";
      for (char k : keys) holdUntilChange(k, 2.2);
    }
  }
  std::string path;
  for (const std::string& s : seen) path += "\n  " + s;
  EXPECT_EQ(PrefsStore::getInt("Level1"), 1) << "the objective line led through:" << path;
  EXPECT_NE(path.find("Unload: load 3 of 3"), std::string::npos) << path;
}

}  // namespace

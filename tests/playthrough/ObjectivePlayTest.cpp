// Level 1 played from the objective line alone: the test reads the line, does what it says
// (drive to the shown marker, hold the keys it names until the line moves on, wait while the
// machine works) and nothing else.
#include <cctype>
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
      if (std::isupper(static_cast<unsigned char>(what[i])) && what[i - 1] == ' ' &&
          !std::isalpha(static_cast<unsigned char>(what[i + 1])))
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
    const json heading =
        ask({{"cmd", "get"}, {"object", "/Levels/Level1/Parking"}, {"property", "eulerAngles"}})["value"];
    const json script = {
        {"level", 1},
        {"steps", {{{"do", "drive_to"}, {"x", at[0]}, {"z", at[2]}, {"heading", heading[1]}, {"tolerance", 0.4}}}}};
    Playthrough play(driver);
    return play.run(script, failure) || failure.find("is not 1 at the end") != std::string::npos;
  }

  // Level 1 from a fresh start, the briefing gone.
  void startLevelOne() {
    PrefsStore::setInt("level", 1);
    PrefsStore::setInt("levelUnlock", 1);
    modules.connect(driver);
    ASSERT_EQ(game.engine().scenes().loadNow("Game"), "");
    ask({{"cmd", "seconds"}, {"s", 2.5}});
  }

  // Does what the line says once: drive, wait, or hold the keys it names.
  void follow(const std::string& line) {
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

  // How far the bucket is to the side of the dump spot's centre, across the machine (m).
  double bucketAcrossDump() {
    const std::string bucket = ask({{"cmd", "get"},
                                    {"object", "/Levels/Level1/Objective"},
                                    {"component", "ObjectiveLine"},
                                    {"field", "bucket"}})["value"];
    const json b = position(bucket), d = position("/Levels/Level1/DumpSpot");
    const double yaw =
        ask({{"cmd", "get"}, {"object", "/Backhoe"}, {"property", "eulerAngles"}})["value"][1].get<double>() * M_PI /
        180.0;
    const double dx = b[0].get<double>() - d[0].get<double>(), dz = b[2].get<double>() - d[2].get<double>();
    return std::fabs(dx * std::cos(yaw) - dz * std::sin(yaw));
  }

  TestGame game{{registerGameComponents}};
  GameModules modules{game.engine()};
  Driver driver{game.engine()};
};

TEST_F(ObjectivePlay, LevelOneIsCompletedFollowingOnlyTheObjectiveLine) {
  startLevelOne();
  const json card =
      ask({{"cmd", "get"}, {"object", "/HUD/Briefing/Panel/Steps/Text"}, {"component", "Text"}, {"field", "text"}});
  EXPECT_EQ(card["value"].get<std::string>().rfind("1. Drive onto the yellow pad", 0), 0u) << card.dump();

  std::vector<std::string> seen;
  bool captioned = false;
  for (int round = 0; round < 200 && PrefsStore::getInt("Level1") != 1; ++round) {
    const std::string line = objective();
    if (seen.empty() || seen.back() != line) seen.push_back(line);
    ASSERT_FALSE(line.empty()) << "no objective shown";
    // While the machine digs by itself the caption says so.
    const bool caption =
        ask({{"cmd", "get"}, {"object", "/HUD/GamePlay/Hold/Caption"}, {"property", "active"}})["value"];
    if (line.rfind("Digging", 0) == 0 && caption) captioned = true;
    if (line.rfind("Park", 0) == 0) {
      EXPECT_FALSE(caption) << "no caption while the player drives";
    }
    ASSERT_NO_FATAL_FAILURE(follow(line));
  }
  std::string path;
  for (const std::string& s : seen) path += "\n  " + s;
  EXPECT_EQ(PrefsStore::getInt("Level1"), 1) << "the objective line led through:" << path;
  EXPECT_NE(path.find("Unload: load 3 of 3"), std::string::npos) << path;
  EXPECT_TRUE(captioned) << "the hold caption showed while the machine dug";
}

// A level without a dig loop shows its card's first steps on the line.
TEST_F(ObjectivePlay, TheTreeLevelShowsItsStepsOnTheLine) {
  PrefsStore::setInt("level", 2);
  PrefsStore::setInt("levelUnlock", 2);
  PrefsStore::setInt("Level1", 1);
  modules.connect(driver);
  ASSERT_EQ(game.engine().scenes().loadNow("Game"), "");
  ask({{"cmd", "seconds"}, {"s", 1}});
  EXPECT_EQ(objective(), "Drive into the ring by a tree and stop - the arm takes the tree by itself: wait");
}

// A full bucket swung right only until it reaches the frame's edge is unloaded there.
TEST_F(ObjectivePlay, ABucketAtTheEdgeOfTheDumpFrameCounts) {
  startLevelOne();
  for (int round = 0; round < 100 && objective().rfind("Unload:", 0) != 0; ++round)
    ASSERT_NO_FATAL_FAILURE(follow(objective()));
  ASSERT_EQ(objective().rfind("Unload: load 1 of 3 - swing right L", 0), 0u) << objective();
  constexpr double kFrameHalf = 1.2;  // the yellow frame is 2.4 m across
  ask({{"cmd", "key"}, {"code", 'l'}, {"down", true}});
  double across = bucketAcrossDump();
  for (double t = 0; t < 4 && objective().rfind("Unloading", 0) != 0; t += 0.02) {
    across = bucketAcrossDump();
    ask({{"cmd", "frames"}, {"n", 1}, {"dt", 0.02}});
  }
  ask({{"cmd", "key"}, {"code", 'l'}, {"down", false}});
  EXPECT_EQ(objective().rfind("Unloading", 0), 0u) << objective();
  EXPECT_TRUE(ask({{"cmd", "get"}, {"object", "/Levels/Level1/DumpSpot/Glow"}, {"property", "active"}})["value"])
      << "the frame lights while the bucket is over it";
  EXPECT_GE(across, kFrameHalf - 0.05) << "the unload starts once the bucket reaches the frame's edge";
}

}  // namespace

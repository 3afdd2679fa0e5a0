// The save's records (the vehicle pose, a level completion with its unlock, the settings) in the
// real game binary: killed at each commit of its store in turn, the game starts sanely the next
// time; a record that an older game left half written, or that a hand edit made infinite, reads
// as missing and the first-run values apply.

#include <sys/wait.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "StoreTestFolder.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The pose the game scene gives the machine, which a first start stores.
constexpr float kSceneX = -85.8f, kSceneZ = -32.33f, kSceneYaw = 90.0f;
// Where the completion script parks the machine before completing level 1.
constexpr float kParkedX = -60.0f, kParkedZ = -20.0f, kParkedYaw = 180.0f;

const char* kFirstStart = R"({"cmd":"frames","n":5,"dt":0.02}
{"cmd":"load","scene":"MainMenu"}
{"cmd":"frames","n":5,"dt":0.02}
{"cmd":"load","scene":"Game"}
{"cmd":"frames","n":10,"dt":0.02}
{"cmd":"quit"}
)";

const char* kCompleteLevel1 = R"({"cmd":"load","scene":"Game"}
{"cmd":"frames","n":10,"dt":0.02}
{"cmd":"set","object":"/Backhoe","property":"position","value":[-60,-7.42,-20]}
{"cmd":"set","object":"/Backhoe","property":"eulerAngles","value":[0,180,0]}
{"cmd":"call","object":"/HUD","component":"GameManager","op":"LevelComplete","args":[]}
{"cmd":"frames","n":5,"dt":0.02}
{"cmd":"quit"}
)";

// What the next start finds on disk, then where it puts the machine and what it stores.
const char* kNextStart = R"({"cmd":"prefs"}
{"cmd":"load","scene":"Game"}
{"cmd":"frames","n":5,"dt":0.02}
{"cmd":"get","object":"/Backhoe","property":"position"}
{"cmd":"get","object":"/Backhoe","property":"eulerAngles"}
{"cmd":"prefs"}
{"cmd":"log"}
{"cmd":"quit"}
)";

struct GameRun {
  int status = -1;
  std::vector<json> answers;  // the driver's answers, in order
  bool killed() const { return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL; }
  bool ended() const { return WIFEXITED(status) && WEXITSTATUS(status) == 0; }
};

// Runs the headless game on DATA with SCRIPT; KILLAT > 0 kills it at that commit of its store.
GameRun runGame(const fs::path& data, const std::string& script, int killAt = 0) {
  const fs::path scriptFile = data.string() + ".script.jsonl";
  std::ofstream(scriptFile) << script;
  std::string command = std::string(BACKHOE_BINARY_DIR) + "/src/app/backhoe --headless --data-dir '" + data.string() +
                        "' --script '" + scriptFile.string() + "' 2>/dev/null";
  // exec: the game is the shell's own process, so its status shows the kill.
  if (killAt > 0) command = "exec env BACKHOE_STORE_KILL_AT_COMMIT=" + std::to_string(killAt) + " " + command;
  GameRun run;
  FILE* out = popen(command.c_str(), "r");
  if (!out) return run;
  char buffer[1 << 16];
  std::string line;
  while (std::fgets(buffer, sizeof buffer, out)) {
    line += buffer;
    if (line.back() != '\n') continue;
    const json parsed = json::parse(line, nullptr, false);
    if (parsed.is_object() && parsed.contains("ok")) run.answers.push_back(parsed);
    line.clear();
  }
  run.status = pclose(out);
  return run;
}

bool isFinite(const json& prefs, const char* key) {
  return prefs.contains(key) && prefs[key].is_number() && std::isfinite(prefs[key].get<double>());
}

// Faults of one record in PREFS, as found on disk: empty when every record is whole.
std::string halfRecords(const json& prefs) {
  std::string faults;
  if (prefs.contains("id"))
    for (const char* key : {"px", "py", "pz", "rx", "ry", "rz"})
      if (!isFinite(prefs, key)) faults += std::string(" pose without \"") + key + "\";";
  if (prefs.contains("Set"))
    for (const char* key : {"Sound", "Quality", "Control"})
      if (!prefs.contains(key)) faults += std::string(" settings without \"") + key + "\";";
  if (prefs.value("Level1", 0) == 1 && prefs.value("levelUnlock", 1) < 2)
    faults += " level 1 completed, level 2 locked;";
  return faults;
}

struct Pose {
  float x, z, yaw;
};

bool near(const json& position, const json& euler, Pose pose) {
  return std::fabs(position[0].get<float>() - pose.x) < 0.05f && std::fabs(position[2].get<float>() - pose.z) < 0.05f &&
         std::fabs(std::remainder(euler[1].get<float>() - pose.yaw, 360.0f)) < 1.0f;
}

class SaveRecordTest : public StoreTestFolder {
 protected:
  // Starts the game again on DATA and checks it is sane: every record whole, the machine at one
  // of POSES, no damaged store. Empty when so.
  std::string checkNextStart(const fs::path& data, const std::vector<Pose>& poses) {
    const GameRun next = runGame(data, kNextStart);
    if (!next.ended() || next.answers.size() != 8)
      return "the next start failed, status " + std::to_string(next.status);
    for (const json& answer : next.answers)
      if (!answer["ok"].get<bool>()) return "the next start answered " + answer.dump();
    if (std::string faults = halfRecords(next.answers[0]["prefs"]); !faults.empty()) return "on disk:" + faults;
    if (std::string faults = halfRecords(next.answers[5]["prefs"]); !faults.empty()) return "after the start:" + faults;
    const json& position = next.answers[3]["value"];
    const json& euler = next.answers[4]["value"];
    bool placed = false;
    for (const Pose& pose : poses) placed = placed || near(position, euler, pose);
    if (!placed) return "the machine starts at " + position.dump() + ", angles " + euler.dump();
    for (const json& line : next.answers[6]["lines"])
      if (line.get<std::string>().find("preference store") != std::string::npos) return "logged " + line.dump();
    return "";
  }

  // Runs SCRIPT on a copy of START killed at commit 1, 2, ... until it ends by itself, and
  // checks the next start after each kill. Returns the number of kills.
  int killAtEveryCommit(const fs::path& start, const char* script, const std::vector<Pose>& poses) {
    int kills = 0;
    for (int commit = 1; commit <= 100; ++commit) {
      SCOPED_TRACE("killed at commit " + std::to_string(commit));
      const fs::path data = folder / ("run" + std::to_string(commit));
      if (fs::exists(start)) fs::copy(start, data, fs::copy_options::recursive);
      const GameRun run = runGame(data, script, commit);
      if (run.ended()) return kills;
      EXPECT_TRUE(run.killed()) << "status " << run.status;
      ++kills;
      EXPECT_EQ(checkNextStart(data, poses), "");
      fs::remove_all(data);
    }
    ADD_FAILURE() << "the script never ended";
    return kills;
  }

  // Replaces the 8-byte big-endian double VALUE in the store file by +-infinity, as a hand edit
  // with a database tool would ("UPDATE prefs SET value = 1e999").
  static void makeInfinite(const fs::path& file, double value, bool negative) {
    std::string bytes = readFile(file);
    uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    std::string pattern(8, '\0'), infinity(8, '\0');
    const uint64_t inf = negative ? 0xFFF0000000000000ull : 0x7FF0000000000000ull;
    for (int i = 0; i < 8; ++i) {
      pattern[i] = static_cast<char>(bits >> (56 - 8 * i));
      infinity[i] = static_cast<char>(inf >> (56 - 8 * i));
    }
    const size_t at = bytes.find(pattern);
    ASSERT_NE(at, std::string::npos);
    bytes.replace(at, 8, infinity);
    writeFile(file, bytes);
  }
};

TEST_F(SaveRecordTest, AFirstStartKilledAtAnyCommitStartsSanelyTheNextTime) {
  const int kills = killAtEveryCommit(folder / "none", kFirstStart, {{kSceneX, kSceneZ, kSceneYaw}});
  EXPECT_GE(kills, 2);
  RecordProperty("commits", kills);
}

TEST_F(SaveRecordTest, ALevelCompletionKilledAtAnyCommitIsWholeOrNotThere) {
  const fs::path start = folder / "start";
  ASSERT_TRUE(runGame(start, kFirstStart).ended());
  const int kills =
      killAtEveryCommit(start, kCompleteLevel1, {{kSceneX, kSceneZ, kSceneYaw}, {kParkedX, kParkedZ, kParkedYaw}});
  EXPECT_GE(kills, 2);
  RecordProperty("commits", kills);
  // Uninterrupted, the completion is stored whole.
  ASSERT_TRUE(runGame(start, kCompleteLevel1).ended());
  EXPECT_EQ(checkNextStart(start, {{kParkedX, kParkedZ, kParkedYaw}}), "");
  PrefsStore::open(start);
  EXPECT_EQ(PrefsStore::getInt("Level1"), 1);
  EXPECT_EQ(PrefsStore::getInt("levelUnlock"), 2);
}

// A pose or settings record that is half there or not finite is missing: the machine starts
// where the scene puts it, that pose is stored whole again, and one line says why.
TEST_F(SaveRecordTest, AHalfOrInfiniteRecordReadsAsMissing) {
  const struct {
    const char* name;
    const char* missing;   // a key of the record left out
    const char* infinite;  // a key made infinite on disk
    const char* logged;
  } cases[] = {
      {"pose without pz", "pz", nullptr, "stored vehicle pose: \"pz\" is missing: starting from the first-run pose"},
      {"pose with px infinite", nullptr, "px", "stored vehicle pose: \"px\" is not a finite number"},
      {"pose with ry -infinite", nullptr, "ry", "stored vehicle pose: \"ry\" is not a finite number"},
      {"settings without Quality", "Quality", nullptr,
       "stored settings: \"Quality\" is missing: starting from the first-run settings"},
  };
  for (const auto& [name, missing, infinite, logged] : cases) {
    SCOPED_TRACE(name);
    const fs::path data = folder / name;
    PrefsStore::open(data);
    const struct {
      const char* key;
      float value;
    } pose[] = {{"px", 12.125f}, {"py", -7.42f}, {"pz", 30.5f}, {"rx", 0.0f}, {"ry", 270.0f}, {"rz", 0.0f}};
    for (const char* key : {"id", "key", "Set"}) PrefsStore::setInt(key, key == std::string("Set") ? 0 : 1);
    for (const auto& [key, value] : {std::pair{"Sound", 0}, {"Quality", 5}, {"Control", 0}})
      if (!missing || std::string(key) != missing) PrefsStore::setInt(key, value);
    for (const auto& [key, value] : pose)
      if (!missing || std::string(key) != missing) PrefsStore::setFloat(key, value);
    PrefsStore::close();
    for (const auto& [key, value] : pose)
      if (infinite && std::string(key) == infinite) makeInfinite(data / PrefsStore::fileName, value, key[1] == 'y');

    const GameRun next = runGame(data, kNextStart);
    ASSERT_TRUE(next.ended()) << next.status;
    ASSERT_EQ(next.answers.size(), 8u);
    int lines = 0;
    for (const json& line : next.answers[6]["lines"]) lines += line.get<std::string>().find(logged) == 0;
    EXPECT_EQ(lines, 1) << next.answers[6].dump();
    const json& after = next.answers[5]["prefs"];
    EXPECT_EQ(halfRecords(after), "");
    const bool poseBroken = missing ? std::string(missing) == "pz" : true;
    const Pose expected = poseBroken ? Pose{kSceneX, kSceneZ, kSceneYaw} : Pose{12.125f, 30.5f, 270.0f};
    EXPECT_TRUE(near(next.answers[3]["value"], next.answers[4]["value"], expected)) << next.answers[3].dump();
    EXPECT_NEAR(after["px"].get<double>(), expected.x, 1e-3);
    if (missing && std::string(missing) == "Quality") {
      EXPECT_EQ(after["Quality"], 3);
      EXPECT_EQ(after["Sound"], 1);
    } else {
      EXPECT_EQ(after["Quality"], 5);  // a whole settings record stays as it was
    }
  }
}

}  // namespace

// The headless driver: commands in, answers out, in-process and through a real game process.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/WindowScript.h"
#include "engine/driver/Driver.h"
#include "engine/runtime/Limits.h"
#include "platform/Input.h"
#include "platform/PrefsStore.h"
#include "support/TestGame.h"

using nlohmann::json;

namespace {
// A small scene in which each object serves a group of commands: the panel has a field to read and
// write and a button, and the lamp has a position, a shown marker and the active flag that the
// button clears.
const char* kScene = R"({ "name": "D", "objects": [
  { "name": "Panel", "components": [ { "type": "Image", "fillAmount": 0.25 },
                                     { "type": "Button", "onClick": [ { "target": "/Lamp", "call": "SetActive", "arg": false } ] } ] },
  { "name": "Lamp", "position": [1, 2, 3], "components": [ { "type": "HudMarker", "shown": true } ] } ] })";

class DriverTest : public ::testing::Test {
 protected:
  // The driver is built on an engine that has no scene yet; the scene comes in afterwards, before
  // each test.
  void SetUp() override { game.loadJson(kScene); }
  // Parsing throws on anything that is not JSON, so each answer read this way is also checked for
  // being well formed.
  json ask(const std::string& line) { return json::parse(driver.handle(line)); }
  TestGame game;
  // Refers to the engine inside the game, so it has to be declared after it and is destroyed
  // before it.
  Driver driver{game.engine()};
};
}  // namespace

TEST_F(DriverTest, ReadsAndWritesFieldsAndProperties) {
  // Values such as 0.25 and 0.5 are exact in a float, so they can be compared without a tolerance.
  EXPECT_EQ(ask(R"({"cmd":"get","object":"/Panel","component":"Image","field":"fillAmount"})")["value"], 0.25);
  EXPECT_EQ(ask(R"({"cmd":"get","object":"/Lamp","property":"localPosition"})")["value"], json::array({1.0, 2.0, 3.0}));
  EXPECT_TRUE(ask(R"({"cmd":"set","object":"/Panel","component":"Image","field":"fillAmount","value":0.5})")["ok"]);
  EXPECT_EQ(ask(R"({"cmd":"get","object":"/Panel","component":"Image","field":"fillAmount"})")["value"], 0.5);
  // An object at the root answers null for its parent, not an error.
  EXPECT_EQ(ask(R"({"cmd":"get","object":"/Lamp","property":"parent"})")["value"], nullptr);
}

TEST_F(DriverTest, ClickRunsTheButtonAndHudReportsMarkers) {
  EXPECT_EQ(ask(R"({"cmd":"hud"})")["shown"], json::array({"/Lamp"}));
  EXPECT_TRUE(ask(R"({"cmd":"click","object":"/Panel"})")["ok"]);
  EXPECT_EQ(ask(R"({"cmd":"get","object":"/Lamp","property":"active"})")["value"], false);
}

TEST_F(DriverTest, PrefsRoundTripKeepsIntsAndFloatsApart) {
  ask(R"({"cmd":"prefs_set","key":"level","int":3})");
  ask(R"({"cmd":"prefs_set","key":"px","float":2})");
  // Kept as raw text, because parsed JSON treats 2 and 2.0 as equal and would hide a float that
  // came back as an integer.
  const std::string answer = driver.handle(R"({"cmd":"prefs"})");
  EXPECT_NE(answer.find("\"level\":3"), std::string::npos) << answer;
  EXPECT_NE(answer.find("\"px\":2.0"), std::string::npos) << "floats carry a decimal point: " << answer;
  ask(R"({"cmd":"prefs_clear"})");
  EXPECT_TRUE(ask(R"({"cmd":"prefs"})")["prefs"].empty());
}

TEST_F(DriverTest, BadCommandsAnswerWithAnErrorAndTheDriverGoesOn) {
  // Each line breaks a different rule: not JSON, not an object, an unknown command, a missing
  // object or field, a count or step out of range, a wrong type, too few numbers for a position,
  // or an integer that does not fit.
  const char* bad[] = {
      "not json",
      R"([1,2])",
      R"({"cmd":"fly"})",
      R"({"cmd":"get","object":"/Nobody","property":"active"})",
      R"({"cmd":"get","object":"/Panel","component":"Image","field":"nope"})",
      R"({"cmd":"frames","n":-1})",
      R"({"cmd":"frames","n":5,"dt":0})",
      R"({"cmd":"key","code":"w","down":true})",
      R"({"cmd":"set","object":"/Lamp","property":"localPosition","value":[1]})",
      R"({"cmd":"prefs_set","key":"level","int":99999999999})",
      R"({"cmd":"call","object":"/Panel","component":"Button","op":"click","args":[1]})",
      R"({"cmd":"screenshot","file":"x.png"})",
  };
  for (const char* line : bad) {
    const json a = ask(line);
    EXPECT_EQ(a["ok"], false) << line;
    EXPECT_TRUE(a["error"].is_string()) << line;
  }
  // A good command after the bad ones shows that none of them ended the session.
  EXPECT_TRUE(ask(R"({"cmd":"state"})")["ok"]);
}

TEST_F(DriverTest, FramesAdvanceGameTimeAndKeysShowTheirEdges) {
  ask(R"({"cmd":"frames","n":50,"dt":0.02})");
  EXPECT_NEAR(ask(R"({"cmd":"state"})")["time"].get<double>(), 1.0, 1e-4);
  ask(R"({"cmd":"key","code":119,"down":true})");
  // The press edge lasts for one frame: after this one the key is newly down, after the next it is
  // only held.
  ask(R"({"cmd":"frames","n":1})");
  EXPECT_TRUE(Input::getKeyDown(119));
  ask(R"({"cmd":"frames","n":1})");
  EXPECT_TRUE(Input::getKey(119));
  EXPECT_FALSE(Input::getKeyDown(119));
}

// One round trip through a real game process, as a test script or a replay drives it.
TEST(DriverProcess, AnswersEachCommandLineAndKeepsTheSave) {
  const std::string exe = std::string(BACKHOE_BINARY_DIR) + "/src/app/backhoe";
  // The process id keeps test runs on the same machine from sharing a save.
  const std::string dir = ::testing::TempDir() + "driver-process-" + std::to_string(getpid());
  const std::string script = dir + ".cmds";
  // The temporary stream closes at the end of the statement, so the script is fully written before
  // the game opens it.
  std::ofstream(script) << R"({"cmd":"prefs_set","key":"level","int":4})"
                           "\n"
                        << R"({"cmd":"frames","n":3})"
                           "\n"
                        << R"({"cmd":"nonsense"})"
                           "\n"
                        << R"({"cmd":"prefs"})"
                           "\n"
                        << R"({"cmd":"quit"})"
                           "\n";
  // Runs the game through the shell and returns its output and wait status. Error output is
  // dropped, so the text holds only answers, one per line.
  auto run = [&](const std::string& args) {
    std::string out;
    FILE* p = popen((exe + " --headless --data-dir " + dir + " " + args + " 2>/dev/null").c_str(), "r");
    char buf[4096];
    while (p && fgets(buf, sizeof buf, p)) out += buf;
    // This is a wait status, not an exit code, hence WEXITSTATUS below; -1 means the process could
    // not be started.
    const int status = p ? pclose(p) : -1;
    return std::make_pair(out, status);
  };
  auto [out, status] = run("--script " + script);
  // The unknown command in the script gets an error answer but does not make the run fail.
  EXPECT_EQ(WEXITSTATUS(status), 0);
  std::vector<json> answers;
  size_t start = 0;
  // Takes complete lines only; text after the last line break would be left out and show up as a
  // missing answer.
  for (size_t nl; (nl = out.find('\n', start)) != std::string::npos; start = nl + 1)
    answers.push_back(json::parse(out.substr(start, nl - start)));
  ASSERT_EQ(answers.size(), 5u) << out;
  EXPECT_EQ(answers[2]["ok"], false);
  EXPECT_EQ(answers[3]["prefs"]["level"], 4);

  // A second process sees what the first one saved.
  std::ofstream(script) << R"({"cmd":"prefs"})"
                           "\n";
  // This script has no quit, so the run ends with the end of its input.
  auto [out2, status2] = run("--script " + script);
  EXPECT_NE(out2.find("\"level\":4"), std::string::npos) << out2;

  auto [usage, badStatus] = run("--no-such-flag");
  EXPECT_EQ(WEXITSTATUS(badStatus), 2);
}

namespace {
std::string repeat(const std::string& s, size_t n) {
  std::string out;
  out.reserve(s.size() * n);
  for (size_t i = 0; i < n; ++i) out += s;
  return out;
}
}  // namespace

TEST_F(DriverTest, HostileCommandsAreRefusedWithoutRunningFrames) {
  const std::string dir = game.dataDir().string();
  std::ofstream(dir + "/huge-number.json") << R"({"name":"H","objects":[{"name":"A","position":[1e999,0,0]}]})";
  // The arrays are never closed, but the depth limit must refuse the file long before the parser
  // could reach that end.
  std::ofstream(dir + "/deep.json") << R"({"name":"H","objects":[)" << repeat("[", 100'000) << "]}";
  // Pairs a command with part of the error it must give. The numbers sit at the edges of the
  // arithmetic: 1 / 1e-12 asks for far more than 10000000 frames, 1 / 4e-320 overflows to
  // infinity, and 1e300 fits a double but not a float.
  const std::pair<std::string, const char*> cases[] = {
      {R"({"cmd":"set","object":"/Lamp","property":"localPosition","value":)" + repeat("[", 200'000) +
           repeat("]", 200'000) + "}",
       "nested deeper than 256 levels"},
      {R"({"cmd":"frames","n":1e999})", "number overflow"},
      {R"({"cmd":"frames","n":1e300})", "n must be 0 ... 10000000"},
      {R"({"cmd":"frames","n":"5"})", "\"n\" must be a number"},
      {R"({"cmd":"seconds","s":1,"dt":1e-12})", "s / dt must be at most 10000000 frames"},
      {R"({"cmd":"seconds","s":1e308,"dt":0.02})", "s / dt must be at most 10000000 frames"},
      {R"({"cmd":"seconds","s":1,"dt":4e-320})", "s / dt must be at most 10000000 frames"},
      {R"({"cmd":"seconds","s":-1})", "s must be 0 or more"},
      {R"({"cmd":"seconds","s":1,"dt":11})", "dt must be above 0 and at most 10"},
      {R"({"cmd":"frames","dt":-0.02})", "dt must be above 0 and at most 10"},
      {R"({"cmd":"axis","name":"Vertical","value":1e300})", "beyond the range of a float"},
      {R"({"cmd":"pointer","x":1e300,"y":0,"phase":"down"})", "beyond the range of a float"},
      {R"({"cmd":"prefs_set","key":"k","float":-1e300})", "beyond the range of a float"},
      {R"({"cmd":"key","code":99999999999,"down":true})", "code must be an integer key code"},
      {R"({"cmd":"load","file":")" + dir + R"(/huge-number.json"})", "number overflow"},
      {R"({"cmd":"load","file":")" + dir + R"(/deep.json"})", "nested deeper than 256 levels"},
      {R"({"cmd":"load","file":")" + dir + R"("})", "not a regular file"},
      {R"({"cmd":"get","object":"/)" + repeat("x", 100'000) + R"(","property":"active"})", "no object at /xxx"},
  };
  for (const auto& [line, errorPart] : cases) {
    const json a = ask(line);
    // Some of these lines are hundreds of thousands of characters long, so a failure prints only
    // their beginning.
    EXPECT_EQ(a["ok"], false) << line.substr(0, 120);
    EXPECT_NE(a.value("error", "").find(errorPart), std::string::npos) << line.substr(0, 120) << ": " << a.dump();
    // An answer may not echo its input in full: the path of 100,000 characters has to be cut
    // short.
    EXPECT_LT(a.dump().size(), 1000u) << a.dump().substr(0, 1100);
  }
  const json state = ask(R"({"cmd":"state"})");
  EXPECT_EQ(state["time"], 0.0) << "no frames ran";
  EXPECT_EQ(state["scene"], "D") << "the scene stays";
}

TEST_F(DriverTest, AnOverlongLineIsAnsweredAndSkippedAndTheNextOneRuns) {
  // Ten bytes of padding and a letter over the limit. The whole line has to be consumed, or its
  // tail would be read as a command of its own and the second answer would be an error.
  std::istringstream in(std::string(Limits::kMaxLineBytes + 10, ' ') + "x\n" +
                        R"({"cmd":"state"})"
                        "\n");
  std::ostringstream out;
  // The end of the input is a normal end, so the result is 0.
  EXPECT_EQ(driver.run(in, out), 0);
  std::istringstream answers(out.str());
  std::string first, second;
  std::getline(answers, first);
  std::getline(answers, second);
  EXPECT_EQ(json::parse(first)["error"], "line longer than 64 MiB, skipped");
  EXPECT_EQ(json::parse(second)["scene"], "D");
}

// The windowed script's commands go through the driver's checks; its waits are window frames.
TEST_F(DriverTest, WindowScriptChecksItsCommandsAndWaitsWindowFrames) {
  // The first three are refused: a count that is text, a count that is too large, and 5 / 1e-9,
  // which is five thousand million frames. The last two are valid.
  std::istringstream in(R"({"cmd":"frames","n":"lots"})"
                        "\n"
                        R"({"cmd":"frames","n":1e12})"
                        "\n"
                        R"({"cmd":"seconds","s":5,"dt":1e-9})"
                        "\n"
                        R"({"cmd":"frames","n":3})"
                        "\n"
                        R"({"cmd":"state"})"
                        "\n");
  std::ostringstream out;
  // Counts the steps a window loop would take, and the bound of 100 in the loop ends the test if
  // the script never finishes.
  int windowFrames = 0;
  {
    // Scoped so that the script is destroyed before the last check, which looks at what it leaves
    // in the driver.
    WindowScript script(driver, in, out);
    while (script.step() && windowFrames < 100) ++windowFrames;
  }
  std::vector<json> answers;
  std::istringstream lines(out.str());
  for (std::string l; std::getline(lines, l);) answers.push_back(json::parse(l));
  ASSERT_EQ(answers.size(), 5u) << out.str();
  for (int i = 0; i < 3; ++i) EXPECT_EQ(answers[i]["ok"], false) << answers[i];
  EXPECT_EQ(answers[3]["ok"], true);
  EXPECT_EQ(answers[4]["time"], 0.0) << "the script ran no frames of its own";
  // The refused lines add nothing to the count, so a rejected wait does not hold the window up.
  EXPECT_EQ(windowFrames, 4) << "the command's frame and three waited";
  EXPECT_FALSE(driver.waitFrames) << "the script gives the driver back";
}

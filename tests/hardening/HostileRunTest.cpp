// The game binary against a hostile command line and environment: bad numbers, scripts that
// are no files, an unusable temporary folder, a screenshot onto a full disk. Each is one clear
// message and a non-zero exit, or a fallback; the run's temporary save never stays behind.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

struct GameRun {
  // Stays -1 when the pipe cannot be opened, and is also -1 when the run ended by a signal and so
  // has no exit code.
  int exitCode = -1;
  std::string output;  // stdout and stderr
};

// Runs `ENV backhoe ARGS` through the shell, which first prints its process id: the game
// keeps it, so the test knows the name of the run's temporary folder.
GameRun runGame(const std::string& env, const std::string& args, long* pid = nullptr) {
  const std::string exe = std::string(BACKHOE_BINARY_DIR) + "/src/app/backhoe";
  // The single quotes keep the shell of popen from expanding $$ and $@ itself. The inner sh prints
  // its own id, then exec turns it into env and env into the game, all under that one id. Quotes
  // inside the arguments are resolved by the outer shell, so '800x600 ' arrives as one argument
  // with its trailing space.
  const std::string command =
      "sh -c 'echo pid $$; exec \"$@\"' sh env " + env + " " + exe + " " + args + " 2>&1 </dev/null";
  GameRun run;
  FILE* p = popen(command.c_str(), "r");
  if (!p) return run;
  char buffer[4096];
  while (std::fgets(buffer, sizeof buffer, p)) run.output += buffer;
  const int status = pclose(p);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  // The output starts with a line such as "pid 1234": skipping four characters reaches the digits,
  // and stol stops at the line end.
  if (pid) *pid = std::stol(run.output.substr(4));
  return run;
}

fs::path freshFolder(const std::string& name) {
  // The process id keeps test processes running side by side apart; the removal below clears what
  // an earlier process with the same id left.
  const fs::path dir = fs::path(::testing::TempDir()) / (name + "-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

TEST(HostileRun, BadNumbersOnTheCommandLineNameTheirRange) {
  // The cases mix numbers out of range with text that merely contains a number: trailing letters,
  // blanks, signs, hexadecimal. 4294967296 is one above the largest seed, and the twenty-digit
  // width does not even fit 64 bits.
  const std::pair<const char*, const char*> cases[] = {
      {"--resolution 800x600abc", "from 320x240 to 16384x16384"},
      {"--resolution '800x600 '", "from 320x240 to 16384x16384"},
      {"--resolution +800x600", "from 320x240 to 16384x16384"},
      {"--resolution 800x-600", "from 320x240 to 16384x16384"},
      {"--resolution 20000x600", "from 320x240 to 16384x16384"},
      {"--resolution 99999999999999999999x600", "from 320x240 to 16384x16384"},
      {"--soak 5x --headless", "above 0 and at most 100000"},
      {"--soak ' 5' --headless", "above 0 and at most 100000"},
      {"--soak inf --headless", "above 0 and at most 100000"},
      {"--soak nan --headless", "above 0 and at most 100000"},
      {"--soak 0x10 --headless", "above 0 and at most 100000"},
      {"--seed 4294967296", "from 0 to 4294967295"},
      {"--seed 12abc", "from 0 to 4294967295"},
      {"--seed +3", "from 0 to 4294967295"},
  };
  for (const auto& [args, range] : cases) {
    const GameRun r = runGame("", args);
    // A rejected command line exits with 2, unlike the demo further down, which starts and then
    // fails with 1.
    EXPECT_EQ(r.exitCode, 2) << args;
    EXPECT_NE(r.output.find(range), std::string::npos) << args << ": " << r.output;
  }
}

TEST(HostileRun, AScriptThatIsNoFileIsAnError) {
  const fs::path dir = freshFolder("hostile-script");
  // /dev/zero never ends, so a game that tried to read it to the end would hang instead of
  // answering.
  const std::pair<std::string, const char*> cases[] = {
      {dir.string(), "a folder, not a file"},
      {"/dev/zero", "not a file or a pipe"},
      {(dir / "missing.cmds").string(), "no such file"},
  };
  for (const auto& [script, problem] : cases) {
    const GameRun r = runGame("", "--headless --data-dir " + (dir / "data").string() + " --script " + script);
    EXPECT_EQ(r.exitCode, 2) << script;
    EXPECT_NE(r.output.find("cannot read script " + script + ": " + problem), std::string::npos) << r.output;
  }
}

TEST(HostileRun, TheDemoAndSoakSaveGoesAtExitAndAnUnusableTmpdirFallsBack) {
  const fs::path tmp = freshFolder("hostile-tmp");
  // This folder stays empty, so the demo finds no level scripts in it and fails.
  const fs::path noAssets = freshFolder("hostile-no-assets");
  // A short soak, and a demo that fails at once (no level scripts): neither leaves its save.
  for (const std::string& args :
       {std::string("--headless --soak 0.05"), "--headless --demo --assets " + noAssets.string()}) {
    const GameRun r = runGame("TMPDIR=" + tmp.string(), args);
    EXPECT_EQ(r.exitCode, args.find("--demo") != std::string::npos ? 1 : 0) << args << ": " << r.output;
    // The message is built only when the check fails, so the iterator is read only when the folder
    // has an entry to name.
    EXPECT_TRUE(fs::is_empty(tmp)) << args << " left " << fs::directory_iterator(tmp)->path();
  }
  long pid = 0;
  // The fallback is the shared /tmp, where other files may lie, so emptiness proves nothing there.
  // The process id gives the exact name this run would have left.
  const GameRun r = runGame("TMPDIR=/no/such/folder", "--headless --soak 0.05", &pid);
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_NE(r.output.find("temporary folder: /no/such/folder is not a folder"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("\"soak\""), std::string::npos) << "the soak ran with /tmp";
  EXPECT_FALSE(fs::exists("/tmp/backhoe-demo-" + std::to_string(pid)));
}

TEST(HostileRun, AScreenshotThatCannotBeWrittenIsAnError) {
  const fs::path dir = freshFolder("hostile-shot");
  // The stream is a temporary, closed at the end of this statement, so the script is complete on
  // disk before the game reads it. Its shots go to a full device, a folder that does not exist and
  // a good path, in that order.
  std::ofstream(dir / "shots.cmds") << R"({"cmd":"frames","n":2})"
                                       "\n"
                                    << R"({"cmd":"screenshot","file":"/dev/full"})"
                                       "\n"
                                    << R"({"cmd":"screenshot","file":")" << (dir / "no/such/folder.png").string()
                                    << "\"}\n"
                                    << R"({"cmd":"screenshot","file":")" << (dir / "ok.png").string() << "\"}\n"
                                    << R"({"cmd":"quit"})"
                                       "\n";
  // This run is not headless, as a screenshot needs a window; the two SDL drivers provide one
  // without a display or a sound card.
  const GameRun r = runGame("SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy",
                            "--data-dir " + (dir / "data").string() + " --script " + (dir / "shots.cmds").string());
  std::vector<json> answers;
  std::istringstream lines(r.output);
  for (std::string l; std::getline(lines, l);)
    if (const json a = json::parse(l, nullptr, false); a.is_object()) answers.push_back(a);
  // Only a failed run without a single answer counts as a machine without a window; one that
  // answered and then broke goes on to the checks below.
  if (answers.empty() && r.exitCode != 0) GTEST_SKIP() << "no window here: " << r.output;
  // One answer for each of the five commands, so the index is the position in the script: 1 is the
  // shot to the full device, 3 the good one.
  ASSERT_EQ(answers.size(), 5u) << r.output;
  EXPECT_EQ(answers[1]["ok"], false);
  EXPECT_NE(answers[1].value("error", "").find("cannot write /dev/full"), std::string::npos) << answers[1];
  EXPECT_EQ(answers[2]["ok"], false);
  // The shot after the two failures still succeeds, so a failed one does not end the script.
  EXPECT_EQ(answers[3]["ok"], true);
  EXPECT_GT(fs::file_size(dir / "ok.png"), 0u);
}

}  // namespace

// The installed game: `cmake --install` into a fresh prefix puts the binary, the data, the
// desktop entry and the icons in their places, and the installed binary runs headless from
// there, reading the installed data and keeping its save in the player's XDG data home.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Single quotes for the shell (the paths are the test's own).
std::string quoted(const fs::path& p) { return "'" + p.string() + "'"; }

// Runs a shell command; its standard output, and the exit status in `status`.
std::string run(const std::string& command, int& status) {
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return out;
  char buffer[4096];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
  status = pclose(pipe);
  return out;
}

class InstallTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::string pattern = (fs::temp_directory_path() / "backhoe-install-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root = pattern;
    prefix = root / "prefix";
    int status = -1;
    const std::string log = run(std::string("'") + CMAKE_COMMAND + "' --install '" + BACKHOE_BINARY_DIR +
                                    "' --prefix " + quoted(prefix) + " 2>&1",
                                status);
    installed = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (!installed) installLog = log;
  }
  static void TearDownTestSuite() { fs::remove_all(root); }

  void SetUp() override { ASSERT_TRUE(installed) << installLog; }

  // The installed game headless with a driver script, in an environment of its own: only HOME
  // and, when given, XDG_DATA_HOME; no asset or data folder named.
  std::vector<json> play(const std::vector<std::string>& commands, const fs::path& home, const fs::path& xdg,
                         int& status) {
    const fs::path script = root / "script.txt";
    std::ofstream out(script);
    for (const std::string& c : commands) out << c << '\n';
    out.close();
    std::string env = "env -i PATH=/usr/bin:/bin HOME=" + quoted(home);
    if (!xdg.empty()) env += " XDG_DATA_HOME=" + quoted(xdg);
    const std::string text =
        run(env + " " + quoted(prefix / "bin" / "backhoe") + " --headless --script " + quoted(script) + " 2>/dev/null",
            status);
    std::vector<json> answers;
    size_t start = 0;
    for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
      answers.push_back(json::parse(text.substr(start, end - start), nullptr, false));
    return answers;
  }

  static inline fs::path root, prefix;
  static inline bool installed = false;
  static inline std::string installLog;
};

TEST_F(InstallTest, EverythingLandsInTheUsualPlaces) {
  EXPECT_EQ(access((prefix / "bin" / "backhoe").c_str(), X_OK), 0);
  for (const char* data :
       {"build.json", "materials.json", "scenes/Game.json", "scenes/MainMenu.json", "prefabs/backhoe.json",
        "playthrough/level1.json", "sounds/click.wav", "sprites/arrow_down.png"})
    EXPECT_TRUE(fs::is_regular_file(prefix / "share" / "backhoe" / data)) << data;
  EXPECT_FALSE(fs::exists(prefix / "share" / "backhoe" / ".generated"));

  const std::string desktop = readFile(prefix / "share" / "applications" / "backhoe.desktop");
  for (const char* line : {"[Desktop Entry]", "\nType=Application\n", "\nName=Backhoe\n", "\nExec=backhoe\n",
                           "\nIcon=backhoe\n", "\nCategories=Game;"})
    EXPECT_NE(desktop.find(line), std::string::npos) << line;

  for (const char* size : {"48x48", "256x256"}) {
    const std::string png = readFile(prefix / "share" / "icons" / "hicolor" / size / "apps" / "backhoe.png");
    EXPECT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8)) << size;
  }
  EXPECT_NE(readFile(prefix / "share" / "icons" / "hicolor" / "scalable" / "apps" / "backhoe.svg").find("<svg"),
            std::string::npos);
}

TEST_F(InstallTest, TheInstalledGameRunsFromItsOwnDataAndSavesUnderTheXdgDataHome) {
  // A scene that exists only in the installed data: loading it proves where the game reads from.
  std::ofstream(prefix / "share" / "backhoe" / "scenes" / "InstallCheck.json")
      << R"({ "name": "InstallCheck", "objects": [ { "name": "Here" } ] })";
  const fs::path home = root / "home", xdg = root / "xdg";
  int status = -1;
  const std::vector<json> a = play(
      {R"({"cmd":"state"})", R"({"cmd":"load","scene":"MainMenu"})", R"({"cmd":"frames","n":10})", R"({"cmd":"state"})",
       R"({"cmd":"load","scene":"InstallCheck"})", R"({"cmd":"prefs_set","key":"level","int":4})", R"({"cmd":"quit"})"},
      home, xdg, status);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  ASSERT_EQ(a.size(), 7u);
  EXPECT_EQ(a[0]["scene"], "Consent");  // the first scene of the build order, as a player starts
  EXPECT_EQ(a[3]["scene"], "MainMenu");
  EXPECT_EQ(a[3]["buildIndex"], 2);
  EXPECT_EQ(a[4]["ok"], true) << a[4].dump();
  EXPECT_TRUE(fs::is_regular_file(xdg / "backhoe" / "prefs.sqlite"));
  // Only the log goes under HOME, where state belongs without XDG_STATE_HOME.
  EXPECT_FALSE(fs::exists(home / ".local" / "share"));
  EXPECT_TRUE(fs::is_regular_file(home / ".local" / "state" / "backhoe" / "backhoe.log"));
  EXPECT_FALSE(fs::exists(prefix / "share" / "backhoe" / "prefs.sqlite"));

  // The next start finds the save again.
  const std::vector<json> b = play({R"({"cmd":"prefs"})"}, home, xdg, status);
  ASSERT_EQ(b.size(), 1u);
  EXPECT_EQ(b[0]["prefs"]["level"], 4);
}

TEST_F(InstallTest, WithoutAnXdgDataHomeTheSaveGoesToTheHomeFolder) {
  const fs::path home = root / "plain-home";
  int status = -1;
  const std::vector<json> a = play({R"({"cmd":"prefs_set","key":"Sound","int":1})"}, home, {}, status);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  ASSERT_EQ(a.size(), 1u);
  EXPECT_TRUE(fs::is_regular_file(home / ".local" / "share" / "backhoe" / "prefs.sqlite"));
}

}  // namespace

/*
 * Checks the order in which resolveDataFolder picks a folder: the command line, then
 * BACKHOE_DATA_DIR, then XDG_DATA_HOME, then HOME, and the account's home folder when HOME is
 * unset. The environment belongs to the whole process, so the tests change it through guards that
 * put the old values back on leaving scope.
 */
#include "engine/store/DataFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

// Sets or unsets one environment variable for the life of the object.
class ScopedVariable {
 public:
  ScopedVariable(const char* name, const char* value) : name_(name) {
    // The old value is copied into a string because the setenv below may invalidate the pointer
    // getenv returned.
    if (const char* old = std::getenv(name)) old_ = old;
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  ~ScopedVariable() {
    if (old_)
      setenv(name_, old_->c_str(), 1);
    else
      unsetenv(name_);
  }

 private:
  // Only the pointer is kept, so the name must outlive the object; the tests pass literals.
  const char* name_;
  std::optional<std::string> old_;
};

TEST(DataFolderTest, TheFirstGivenPlaceWins) {
  const struct {
    const char* commandLine;
    const char* backhoeDataDir;
    const char* xdgDataHome;
    const char* home;
    const char* expected;
  } cases[] = {
      {"/saves", "/env", "/xdg", "/home/p", "/saves"},
      {"relative/saves", "/env", "/xdg", "/home/p", "relative/saves"},
      {"", "/env", "/xdg", "/home/p", "/env"},
      {"", "", "/xdg", "/home/p", "/xdg/backhoe"},
      {"", nullptr, "/xdg", "/home/p", "/xdg/backhoe"},
      {"", nullptr, "", "/home/p", "/home/p/.local/share/backhoe"},
      {"", nullptr, "not/absolute", "/home/p", "/home/p/.local/share/backhoe"},
      {"", nullptr, nullptr, "/home/p", "/home/p/.local/share/backhoe"},
  };
  // The guards end with each round, so a null entry tests a truly unset variable. An empty or
  // relative XDG_DATA_HOME falls through to HOME: "not/absolute" gives
  // /home/p/.local/share/backhoe.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expected);
    ScopedVariable dataDir("BACKHOE_DATA_DIR", c.backhoeDataDir);
    ScopedVariable xdg("XDG_DATA_HOME", c.xdgDataHome);
    ScopedVariable home("HOME", c.home);
    EXPECT_EQ(resolveDataFolder(c.commandLine), std::filesystem::path(c.expected));
  }
}

TEST(DataFolderTest, WithoutHomeTheAccountsHomeFolderIsUsed) {
  ScopedVariable dataDir("BACKHOE_DATA_DIR", nullptr);
  ScopedVariable xdg("XDG_DATA_HOME", nullptr);
  ScopedVariable home("HOME", nullptr);
  const std::filesystem::path folder = resolveDataFolder("");
  EXPECT_TRUE(folder.is_absolute()) << folder;
  EXPECT_TRUE(folder.string().ends_with("/.local/share/backhoe")) << folder;
}

}  // namespace

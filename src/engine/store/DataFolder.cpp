/*
 * Picks the data folder by trying sources in a fixed order and returning at the first that yields
 * a path.
 */
#include "engine/store/DataFolder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace fs = std::filesystem;

namespace {

std::string environment(const char* name) {
  const char* value = std::getenv(name);
  // A std::string must not be built from null, so an unset variable becomes an empty one.
  return value ? value : "";
}

fs::path homeFolder() {
  const std::string home = environment("HOME");
  if (!home.empty()) return home;
  if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir && *entry->pw_dir) return entry->pw_dir;
  return fs::current_path();
}

}  // namespace

fs::path resolveDataFolder(std::string_view commandLine) {
  if (!commandLine.empty()) return fs::path(commandLine);
  if (std::string dir = environment("BACKHOE_DATA_DIR"); !dir.empty()) return dir;
  // An empty path is not absolute either, so this one test covers unset and relative values.
  if (fs::path xdg = environment("XDG_DATA_HOME"); xdg.is_absolute()) return xdg / "backhoe";
  return homeFolder() / ".local" / "share" / "backhoe";
}

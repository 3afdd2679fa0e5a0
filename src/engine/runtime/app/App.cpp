#include "platform/App.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <thread>

#include "engine/runtime/Engine.h"
#include "engine/runtime/app/AppState.h"
#include "platform/Log.h"

extern char** environ;

namespace {
std::vector<std::string> gOpened;
bool gQuit = false;
bool gBusy = false;
App::BusyStyle gBusyStyle = App::BusyStyle::Small;
bool gNeverSleep = false;
bool gListenerPaused = false;
float gVolume = 1.0f;
int gQuality = 3;

bool isWebAddress(const std::string& a) {
  auto starts = [&](const char* p) {
    const size_t n = std::char_traits<char>::length(p);
    if (a.size() <= n) return false;
    for (size_t i = 0; i < n; ++i)
      if (std::tolower(static_cast<unsigned char>(a[i])) != p[i]) return false;
    return true;
  };
  if (!starts("http://") && !starts("https://")) return false;
  // No control characters or spaces: the opener gets the address as one argument.
  return std::none_of(a.begin(), a.end(), [](unsigned char c) { return c <= ' ' || c == 0x7f; });
}

// The program that opens addresses: $BACKHOE_OPENER when set (tests use one that sleeps),
// else the desktop's xdg-open.
std::string openerProgram() {
  const char* custom = std::getenv("BACKHOE_OPENER");
  return custom && *custom ? custom : "xdg-open";
}

// Waits for the opener on a thread of its own, so an opener that keeps a browser in the
// foreground never holds up a frame, and leaves no zombie once it ends.
void reapLater(pid_t pid) {
  try {
    std::thread([pid] {
      int status = 0;
      while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
    }).detach();
  } catch (const std::system_error& e) {
    Log::line(std::string("the address opener will not be reaped: ") + e.what());
  }
}

// Starts the opener in a session of its own with the address as its one argument; no shell.
void launchOpener(const std::string& address) {
  const std::string program = openerProgram();
  const char* argv[] = {program.c_str(), address.c_str(), nullptr};
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
  pid_t pid = 0;
  const int error = posix_spawnp(&pid, program.c_str(), nullptr, &attributes, const_cast<char**>(argv), environ);
  posix_spawnattr_destroy(&attributes);
  if (error != 0) {
    Log::line("could not start " + program + " for " + address + ": " + std::strerror(error));
    return;
  }
  reapLater(pid);
}
}  // namespace

void resetAppState() {
  gOpened.clear();
  gQuit = false;
  gBusy = false;
  gBusyStyle = App::BusyStyle::Small;
  gNeverSleep = false;
  gListenerPaused = false;
  gVolume = 1.0f;
}

namespace App {

const std::string& platform() { return Engine::current().config().platform; }
const std::string& bundleId() { return Engine::current().config().bundleId; }
bool isDevelopmentBuild() { return Engine::current().config().developmentBuild; }
const std::string& serverBase() { return Engine::current().config().serverBase; }
const std::string& dataDir() { return Engine::current().config().dataDir; }
const std::string& assetsDir() { return Engine::current().config().assetsDir; }

std::string setting(const std::string& key) {
  const auto& settings = Engine::current().config().settings;
  if (auto it = settings.find(key); it != settings.end()) return it->second;
  std::string env = "BACKHOE_";
  for (char c : key)
    env += std::isalnum(static_cast<unsigned char>(c)) ? std::toupper(static_cast<unsigned char>(c)) : '_';
  const char* v = std::getenv(env.c_str());
  return v ? v : "";
}

bool openURL(const std::string& address) {
  if (!isWebAddress(address)) {
    Log::line("refused to open \"" + address + "\": only http and https addresses are opened");
    return false;
  }
  if (gOpened.size() >= 1000) gOpened.erase(gOpened.begin(), gOpened.begin() + 500);  // undrained in a game run
  gOpened.push_back(address);
  if (!Engine::current().config().headless) launchOpener(address);
  return true;
}

std::vector<std::string> drainOpened() {
  std::vector<std::string> out;
  out.swap(gOpened);
  return out;
}

void quit() { gQuit = true; }
bool quitRequested() { return gQuit; }
void setBusyIndicatorStyle(BusyStyle style) { gBusyStyle = style; }
BusyStyle busyIndicatorStyle() { return gBusyStyle; }
void setBusyIndicator(bool shown) { gBusy = shown; }
bool busyIndicatorShown() { return gBusy; }
void setScreenNeverSleeps(bool on) { gNeverSleep = on; }
bool screenNeverSleeps() { return gNeverSleep; }

}  // namespace App

namespace AudioListener {
void setPaused(bool paused) { gListenerPaused = paused; }
bool paused() { return gListenerPaused; }
void setVolume(float volume) { gVolume = std::clamp(volume, 0.0f, 1.0f); }
float volume() { return gVolume; }
}  // namespace AudioListener

namespace QualitySettings {
void setLevel(int level) { gQuality = level; }
int level() { return gQuality; }
}  // namespace QualitySettings

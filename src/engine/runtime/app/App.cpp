#include "platform/App.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "engine/runtime/app/AppState.h"
#include "engine/runtime/Engine.h"
#include "platform/Log.h"

extern char** environ;

namespace {
std::vector<std::string> gOpened;
bool gQuit = false;
bool gBusy = false;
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

void launchOpener(const std::string& address) {
  const char* argv[] = {"xdg-open", address.c_str(), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, const_cast<char**>(argv), environ) != 0) {
    Log::line("could not start xdg-open for " + address);
    return;
  }
  // xdg-open returns at once; reap it so no zombie is left.
  int status = 0;
  waitpid(pid, &status, 0);
}
}  // namespace

void resetAppState() {
  gOpened.clear();
  gQuit = false;
  gBusy = false;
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
  for (char c : key) env += std::isalnum(static_cast<unsigned char>(c)) ? std::toupper(static_cast<unsigned char>(c)) : '_';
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

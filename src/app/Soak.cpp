/*
 * Plays the game at random through driver commands and prints a JSON report of actions, live
 * objects and memory. The main loop alternates between random steps, which send one input and then
 * run frames, and level switches, which release the inputs and load a scene. Progress is the game
 * time charged for frames, and the first recorded failure ends the loop. All random draws come
 * from one seeded generator, so adding, dropping or reordering a draw changes the rest of the run
 * for a given seed.
 */
#include "app/Soak.h"

#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <random>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/driver/Driver.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/SceneDirector.h"
#include "engine/runtime/TweenSystem.h"
#include "platform/App.h"
#include "platform/Button.h"
#include "platform/SceneObject.h"

using nlohmann::json;

namespace {

// Seconds per frame: play(50) adds 1 s to played_.
constexpr double kDt = 0.02;
// Also the value stored as levelUnlock, and the number of visits after which levels are picked at
// random.
constexpr int kLevels = 12;
constexpr int kScreenW = 1280, kScreenH = 720;
// The control keys of the README: drive, handbrake, camera hold, legs, rear arm, loader, doors.
const int kKeys[] = {'w', 'a', 's', 'd', 273, 274, 275, 276, 304, 303, '1', '2', 'j', 'l', 'i', 'k',
                     'u', 'o', 'n', 'm', 'y', 'h', 'z', 'x', 'r', 'f', 't', 'g', 'c', 'v', 'b', 'p'};
const char* const kAxes[] = {"Vertical", "Horizontal", "Mouse X", "Mouse Y", "Mouse ScrollWheel"};
// Button calls that end the game.
const char* const kQuitCalls[] = {"MainMenuUI.btn_Exit_Yes", "BrimoPrivacyPolicyController.OnClickQuitButton"};

// The second number in statm is resident pages, so it is scaled by the page size: 1000 pages of
// 4096 bytes give 4000 KiB. Stays 0 when the file cannot be read.
long residentKb() {
  std::ifstream statm("/proc/self/statm");
  long size = 0, resident = 0;
  statm >> size >> resident;
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// Bytes the program holds on the heap (not what the allocator keeps back), in KiB.
long heapKb() { return static_cast<long>(mallinfo2().uordblks / 1024); }

// see() leaves `first` alone; nextLevel() sets it after the first level load, and -1 in the report
// means no level got that far.
struct Peak {
  long first = -1, peak = 0, last = 0;
  void see(long v) {
    peak = std::max(peak, v);
    last = v;
  }
  json toJson() const { return {{"first", first}, {"peak", peak}, {"last", last}}; }
};

// One run's state. The engine and driver are held by reference and must outlive it; the options
// are copied.
class Soak {
 public:
  Soak(Engine& engine, Driver& driver, const SoakOptions& options)
      : engine_(engine), driver_(driver), options_(options), random_(options.seed) {}

  // Time is checked only between steps, so a run may end slightly past the requested minutes.
  // Until the first switch, 30 to 75 s in, it plays the scene that is already loaded.
  int run() {
    const auto wallStart = std::chrono::steady_clock::now();
    const long rssStart = residentKb();
    const double total = options_.minutes * 60.0;
    double nextSwitch = uniform(30, 75);
    while (played_ < total && failure_.empty()) {
      if (played_ >= nextSwitch) {
        nextLevel();
        // Counted from after the load, so time spent in the main menu does not shorten the stretch
        // in the level.
        nextSwitch = played_ + uniform(30, 75);
        continue;
      }
      step();
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    const json report = {{"seed", options_.seed},
                         {"gameSeconds", played_},
                         {"wallSeconds", wall},
                         {"frames", frames_},
                         {"levelVisits", visits_},
                         {"menuVisits", menuVisits_},
                         {"keys", keyActions_},
                         {"axes", axisActions_},
                         {"drags", drags_},
                         {"clicks", clicks_},
                         {"missedClicks", missedClicks_},
                         {"noButtonShown", noButtons_},
                         {"objects", objects_.toJson()},
                         {"tweens", tweens_.toJson()},
                         {"sequences", sequences_.toJson()},
                         {"loads", loads_},
                         {"rssKb", {{"start", rssStart}, {"warm", rssWarm_}, {"end", residentKb()}}},
                         {"error", failure_}};
    std::printf("%s\n", json{{"soak", report}}.dump().c_str());
    std::fflush(stdout);
    return failure_.empty() ? 0 : 1;
  }

 private:
  // Commands travel as JSON text, and parse throws if the answer is not JSON. Most callers ignore
  // the answer; load() and clickButton() read its "ok".
  json ask(const json& command) { return json::parse(driver_.handle(command.dump())); }
  // Both ends are included, hence the "- 1" wherever an array index is drawn.
  int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random_); }
  double uniform(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(random_); }

  // One random action, then a random stretch of frames.
  void step() {
    // Repeated before every action, so quit buttons that have appeared since the last one are
    // covered too.
    guardQuitButtons();
    // The bounds are cumulative: of 100 rolls, 35 toggle a key, 10 tap one, 15 set an axis, 12
    // drag and 28 click.
    const int roll = pick(0, 99);
    if (roll < 35)
      toggleKey();
    else if (roll < 45)
      tapKey();
    else if (roll < 60)
      pinAxis();
    else if (roll < 72)
      drag();
    else
      clickButton();
    play(pick(5, 60));
  }

  // Runs frames of 0.02 s; game time here is the frames' real time, so a paused game still
  // counts towards the run.
  void play(int n) {
    ask({{"cmd", "frames"}, {"n", n}, {"dt", kDt}});
    frames_ += n;
    played_ += n * kDt;
    // Sampled once after the whole batch, so a peak that comes and goes within the n frames is not
    // recorded.
    objects_.see(static_cast<long>(engine_.world().objectCount()));
    tweens_.see(engine_.tweens().count());
    sequences_.see(engine_.world().sequenceCount());
    if (App::quitRequested()) failure_ = "the game asked to quit in scene " + engine_.scenes().activeName();
  }

  // held_ mirrors which keys were last sent as down; letGo() relies on it to release them.
  void toggleKey() {
    const int key = kKeys[pick(0, static_cast<int>(std::size(kKeys)) - 1)];
    const bool down = !held_.count(key);
    if (down)
      held_.insert(key);
    else
      held_.erase(key);
    ask({{"cmd", "key"}, {"code", key}, {"down", down}});
    ++keyActions_;
  }

  void tapKey() {
    ask({{"cmd", "tap"}, {"code", kKeys[pick(0, static_cast<int>(std::size(kKeys)) - 1)]}});
    // Booked by hand as two frames, because a tap does not go through play(); the peaks are not
    // sampled here either.
    frames_ += 2;
    played_ += 2 * kDt;
    ++keyActions_;
  }

  void pinAxis() {
    const char* axis = kAxes[pick(0, static_cast<int>(std::size(kAxes)) - 1)];
    // One time in three the value is null, which letGo() also sends to free an axis.
    const json value = pick(0, 2) == 0 ? json(nullptr) : json(uniform(-1.0, 1.0));
    ask({{"cmd", "axis"}, {"name", axis}, {"value", value}});
    ++axisActions_;
  }

  // A press somewhere on the screen, dragged a little over a few frames, then let go.
  void drag() {
    double x = pick(0, kScreenW - 1), y = pick(0, kScreenH - 1);
    ask({{"cmd", "pointer"}, {"x", x}, {"y", y}, {"phase", "down"}});
    // Zero moves is possible: the press is then released in place after the single frame below.
    for (int i = pick(0, 6); i > 0; --i) {
      play(pick(1, 5));
      x = std::clamp(x + uniform(-60, 60), 0.0, kScreenW - 1.0);
      y = std::clamp(y + uniform(-60, 60), 0.0, kScreenH - 1.0);
      ask({{"cmd", "pointer"}, {"x", x}, {"y", y}, {"phase", "drag"}});
    }
    play(1);
    ask({{"cmd", "pointer"}, {"x", x}, {"y", y}, {"phase", "up"}});
    ++drags_;
  }

  // A tap on one of the buttons that are switched on; a hidden one is a miss, as for a player.
  void clickButton() {
    std::vector<Button*> buttons;
    for (Button* b : SceneObject::findObjectsOfType<Button>())
      if (b->interactable && b->enabled()) buttons.push_back(b);
    if (buttons.empty()) {
      ++noButtons_;
      return;
    }
    // The driver finds the button by path, so the click takes the same route as a scripted one.
    const std::string path = buttons[pick(0, static_cast<int>(buttons.size()) - 1)]->object().path();
    const json answer = ask({{"cmd", "click"}, {"object", path}});
    // Charged whether or not the click lands.
    frames_ += 2;
    played_ += 2 * kDt;
    if (answer.value("ok", false))
      ++clicks_;
    else
      ++missedClicks_;
  }

  // Matches the exact call strings. clickButton() skips non-interactable buttons, so these are not
  // picked.
  void guardQuitButtons() {
    for (Button* b : SceneObject::findObjectsOfType<Button>(true))
      for (const EventCall& call : b->onClick.calls)
        if (std::find(std::begin(kQuitCalls), std::end(kQuitCalls), call.call) != std::end(kQuitCalls))
          b->interactable = false;
  }

  // Keeps held keys, pinned axes and a pressed pointer from carrying over into the next scene.
  void letGo() {
    for (int key : held_) ask({{"cmd", "key"}, {"code", key}, {"down", false}});
    held_.clear();
    for (const char* axis : kAxes) ask({{"cmd", "axis"}, {"name", axis}, {"value", nullptr}});
    ask({{"cmd", "pointer"}, {"x", 0}, {"y", 0}, {"phase", "up"}});
  }

  // Levels 1 to 12 in order, then at random; every fifth visit plays a while in the main menu first.
  void nextLevel() {
    letGo();
    // visits_ 0 to 11 give levels 1 to 12; from 12 on the level is random.
    const int level = visits_ < kLevels ? visits_ + 1 : pick(1, kLevels);
    // True at visits_ 4, 9, 14 and so on, so the first menu stay comes just before level 5.
    if (visits_ % 5 == 4) {
      if (!load("MainMenu")) return;
      ++menuVisits_;
      for (int i = pick(5, 20); i > 0 && failure_.empty(); --i) step();
      letGo();
    }
    // Stored before the load, so the values are in place when the scene starts.
    ask({{"cmd", "prefs_set"}, {"key", "level"}, {"int", level}});
    ask({{"cmd", "prefs_set"}, {"key", "levelUnlock"}, {"int", kLevels}});
    if (!load("Game")) return;
    ++visits_;
    play(50);
    loads_.push_back({{"level", level},
                      {"objects", engine_.world().objectCount()},
                      {"tweens", engine_.tweens().count()},
                      {"sequences", engine_.world().sequenceCount()},
                      {"rssKb", residentKb()},
                      {"heapKb", heapKb()}});
    // Taken on the first visit only, after the 50 frames above, as the baseline for the peaks.
    if (objects_.first < 0) {
      objects_.first = static_cast<long>(engine_.world().objectCount());
      tweens_.first = engine_.tweens().count();
      sequences_.first = engine_.world().sequenceCount();
    }
    // This is visit 13, the first after each level was loaded once. A shorter run leaves rssWarm_
    // at -1.
    if (visits_ == kLevels + 1) rssWarm_ = residentKb();
  }

  // Also false when an earlier failure is set, such as a quit request during the menu stay, even
  // if this scene loaded.
  bool load(const std::string& scene) {
    const json answer = ask({{"cmd", "load"}, {"scene", scene}});
    if (!answer.value("ok", false)) failure_ = scene + " did not load: " + answer.value("error", "");
    return failure_.empty();
  }

  Engine& engine_;
  Driver& driver_;
  SoakOptions options_;
  std::mt19937 random_;
  std::set<int> held_;
  double played_ = 0.0;
  long frames_ = 0;
  int visits_ = 0, menuVisits_ = 0, keyActions_ = 0, axisActions_ = 0, drags_ = 0, clicks_ = 0, missedClicks_ = 0,
      noButtons_ = 0;
  Peak objects_, tweens_, sequences_;
  json loads_ = json::array();
  long rssWarm_ = -1;
  std::string failure_;
};

}  // namespace

int runSoak(Engine& engine, Driver& driver, const SoakOptions& options) { return Soak(engine, driver, options).run(); }

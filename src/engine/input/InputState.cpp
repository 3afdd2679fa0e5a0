/*
 * Merges input from several sources into one picture per frame. Setters for keys, pad buttons and
 * deltas write pending state; beginFrame works out what is held from it, compares that with the
 * previous frame to find the edges, and moves the keyboard ramps. Key and pad button queries read
 * those results, so they hold still until the next beginFrame or clear. Axis feeds, overrides, pad
 * axes and the pointer skip that step and read back at once.
 */
#include "engine/input/InputState.h"

#include <algorithm>
#include <cmath>

#include "platform/Input.h"

namespace {
// A classic input manager's keyboard axis: moves towards the pressed direction at 3 units/s,
// falls back at 3 units/s, and snaps through zero when the direction reverses.
constexpr float kSensitivity = 3.0f;
constexpr float kGravity = 3.0f;
constexpr size_t kRumbleRecord = 256;  // the most recent pulses kept for the driver

const std::set<std::string> kPadAxes = {"pad.leftx",  "pad.lefty",       "pad.rightx",
                                        "pad.righty", "pad.lefttrigger", "pad.righttrigger"};
const std::set<std::string> kPadButtons = {"a",
                                           "b",
                                           "x",
                                           "y",
                                           "back",
                                           "guide",
                                           "start",
                                           "leftstick",
                                           "rightstick",
                                           "leftshoulder",
                                           "rightshoulder",
                                           "dpup",
                                           "dpdown",
                                           "dpleft",
                                           "dpright"};
}  // namespace

bool InputState::isPadAxis(const std::string& name) { return kPadAxes.count(name) > 0; }

bool InputState::isPadButton(const std::string& name) { return kPadButtons.count(name) > 0; }

bool InputState::padAxisInRange(const std::string& name, float value) {
  if (!std::isfinite(value)) return false;
  const bool trigger = name == "pad.lefttrigger" || name == "pad.righttrigger";
  return value >= (trigger ? 0.0f : -1.0f) && value <= 1.0f;
}

void InputState::setPadAxis(const std::string& name, float value) {
  if (isPadAxis(name) && padAxisInRange(name, value)) padAxes_[name] = value;
}

void InputState::setPadButton(const std::string& name, bool down) {
  if (!isPadButton(name)) return;
  if (down)
    padPressed_.insert(name);
  else
    padPressed_.erase(name);
}

float InputState::padAxis(const std::string& name) const {
  auto it = padAxes_.find(name);
  return it == padAxes_.end() ? 0.0f : it->second;
}

// Looks at buttons that went down this frame, so one kept down counts for its first frame only. An
// axis exactly at deflection does not count.
bool InputState::padInUse(float deflection) const {
  if (!padDown_.empty()) return true;
  for (const auto& [name, value] : padAxes_)
    if (std::abs(value) > deflection) return true;
  return false;
}

void InputState::rumble(float strength, float seconds) {
  if (rumbles_.size() >= kRumbleRecord) rumbles_.erase(rumbles_.begin());
  rumbles_.push_back({strength, seconds});
  if (rumbleHook_) rumbleHook_(strength, seconds);
}

void InputState::setKey(Source source, int code, bool down) {
  if (down)
    sources_[source].insert(code);
  else
    sources_[source].erase(code);
}

// The multimap keeps duplicates: a pair added twice needs two removals, so two owners can share an
// alias.
void InputState::addAlias(int key, const std::vector<int>& alsoHolds) {
  for (int code : alsoHolds) aliases_.emplace(key, code);
}

void InputState::removeAlias(int key, const std::vector<int>& alsoHolds) {
  for (int code : alsoHolds) {
    auto [from, to] = aliases_.equal_range(key);
    for (auto it = from; it != to; ++it)
      if (it->second == code) {
        // Erasing invalidates the iterator, so the loop must stop here; this also limits the
        // removal to one copy.
        aliases_.erase(it);
        break;
      }
  }
}

void InputState::setAxisFeed(const std::string& name, float value) { feeds_[name] = value; }

void InputState::overrideAxis(const std::string& name, std::optional<float> value) {
  if (value)
    overrides_[name] = *value;
  else
    overrides_.erase(name);
}

void InputState::addDelta(const std::string& name, float delta) { pendingDeltas_[name] += delta; }

void InputState::wheel(float notches) {
  // A NaN would pass through clamp and spoil the summed delta, so it is dropped first. 250 notches
  // become 100, which adds 10 to the axis.
  if (std::isfinite(notches)) addDelta("Mouse ScrollWheel", std::clamp(notches, -MaxWheel, MaxWheel) * WheelStep);
}

void InputState::setPointer(float x, float y, bool held) {
  pointerX_ = x;
  pointerY_ = y;
  pointerHeld_ = held;
}

float InputState::rampAxis(float current, int positive, int negative, int positiveAlt, int negativeAlt,
                           float dt) const {
  const bool pos = key(positive) || key(positiveAlt);
  const bool neg = key(negative) || key(negativeAlt);
  // Opposite directions held together cancel out, and the axis falls back to zero.
  const float target = pos == neg ? 0.0f : (pos ? 1.0f : -1.0f);
  if (target != 0.0f && current * target < 0.0f) current = 0.0f;  // snap on reversal
  const float rate = target == 0.0f ? kGravity : kSensitivity;
  // Landing on the target avoids overshoot: with dt 0.1 the step is 0.3, so 0.8 goes straight to
  // 1.
  if (std::abs(target - current) <= rate * dt) return target;
  return current + (target > current ? 1.0f : -1.0f) * rate * dt;
}

std::set<int> InputState::heldByAllSources() const {
  std::set<int> now;
  for (const auto& [source, keys] : sources_) {
    const bool physical = source == Source::Keyboard || source == Source::Driver;
    for (int k : keys) {
      // The lookup is a single step, so a remap can swap two keys without chaining back. A key
      // remapped to 0 is left out.
      auto it = physical ? remap_.find(k) : remap_.end();
      const int code = it == remap_.end() ? k : it->second;
      if (code) now.insert(code);
    }
  }
  return now;
}

// Finds new presses on the raw codes, before remap and aliases. The sources are merged first, so a
// key already down on the keyboard gives no second press when the driver holds it too.
void InputState::findPhysicalDown() {
  std::set<int> now;
  for (Source source : {Source::Keyboard, Source::Driver})
    if (auto it = sources_.find(source); it != sources_.end()) now.insert(it->second.begin(), it->second.end());
  physicalDown_.clear();
  for (int k : now)
    if (!physicalHeld_.count(k)) physicalDown_.insert(k);
  physicalHeld_ = std::move(now);
}

void InputState::beginFrame(float realDt) {
  if (frameStartHook_) frameStartHook_();
  findPhysicalDown();
  std::set<int> now = heldByAllSources();
  // Collected apart from `now` so that aliases do not chain: with 1 -> 2 and 2 -> 3, holding 1
  // gives 1 and 2, but not 3.
  std::set<int> aliased;
  for (int k : now) {
    auto [from, to] = aliases_.equal_range(k);
    for (auto it = from; it != to; ++it) aliased.insert(it->second);
  }
  now.insert(aliased.begin(), aliased.end());
  down_.clear();
  up_.clear();
  // Edges compare whole frames: a key pressed and released between two calls leaves no trace, and
  // one handed from one source to another gives no edge.
  for (int k : now)
    if (!held_.count(k)) down_.insert(k);
  for (int k : held_)
    if (!now.count(k)) up_.insert(k);
  held_ = std::move(now);
  padDown_.clear();
  for (const std::string& b : padPressed_)
    if (!padHeld_.count(b)) padDown_.insert(b);
  padHeld_ = padPressed_;
  // Deltas live for one frame. The swap publishes the new sums, and the clear drops last frame's,
  // which are now in the pending map.
  deltas_.swap(pendingDeltas_);
  pendingDeltas_.clear();
  // The ramps read key(), so held_ must already be this frame's set.
  vertical_ = rampAxis(vertical_, 'w', 's', KeyCode::UpArrow, KeyCode::DownArrow, realDt);
  horizontal_ = rampAxis(horizontal_, 'd', 'a', KeyCode::RightArrow, KeyCode::LeftArrow, realDt);
}

float InputState::axis(const std::string& name) const {
  // An override replaces the whole sum and is not clamped.
  if (auto it = overrides_.find(name); it != overrides_.end()) return it->second;
  float value = 0.0f;
  if (auto it = deltas_.find(name); it != deltas_.end()) value += it->second;
  if (name == "Vertical") value += vertical_;
  if (name == "Horizontal") value += horizontal_;
  if (auto it = feeds_.find(name); it != feeds_.end()) value += it->second;
  // Keyboard and stick add up, so 1 plus 0.5 is cut to 1; mouse deltas stay unbounded.
  if (name == "Vertical" || name == "Horizontal") value = std::clamp(value, -1.0f, 1.0f);
  return value;
}

// Resets by assigning a fresh object, so whatever must survive is saved first: both hooks, the
// remap and the pad settings. Aliases, overrides and holds are lost, and the dropped keys report
// no keyUp.
void InputState::clear() {
  auto hook = std::move(frameStartHook_);
  auto rumbleHook = std::move(rumbleHook_);
  auto remap = std::move(remap_);
  const int layout = padLayout_, curve = padCurve_;
  *this = InputState();
  frameStartHook_ = std::move(hook);
  rumbleHook_ = std::move(rumbleHook);
  remap_ = std::move(remap);
  setPadLayout(layout, curve);
}

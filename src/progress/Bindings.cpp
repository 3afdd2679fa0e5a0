/*
 * Keeps one key code per machine action in keys_, whose slots run parallel to the rows of
 * kActions, so an index from find serves both. load lays the stored codes over the defaults and
 * drops to the full default set if two actions end up on one key. rebind and resetDefaults change
 * only the object in memory: save must follow to keep the change, and apply to hand it to the
 * input as a remap.
 */
#include "progress/Bindings.h"

#include <algorithm>
#include <cctype>

#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/PrefsStore.h"

namespace {

// The row order is the index that keys_, find and rebind share. Each name is also part of a save
// key, so renaming a row loses the player's stored binding for it. The default keys must differ
// from one another, because load falls back to them without a further check.
const std::vector<Bindings::Action> kActions = {
    {"drive_forward", "Drive forward", 'w', "left stick"},
    {"drive_back", "Drive back", 's', "left stick"},
    {"steer_left", "Steer left", 'a', "left stick"},
    {"steer_right", "Steer right", 'd', "left stick"},
    {"handbrake", "Handbrake", KeyCode::LeftShift, "left stick click"},
    {"camera_lock", "Hold the camera", KeyCode::RightShift, "right stick click"},
    {"camera_view", "Next camera view", 'e', "Guide"},
    {"legs_up", "Legs up", '1', "Back + A"},
    {"legs_down", "Legs down", '2', "Back + B"},
    {"swing_left", "Swing left", 'j', "D-pad left"},
    {"swing_right", "Swing right", 'l', "D-pad right"},
    {"boom_up", "Boom up", 'i', "D-pad up"},
    {"boom_down", "Boom down", 'k', "D-pad down"},
    {"dipper_in", "Dipper in", 'u', "left shoulder"},
    {"dipper_out", "Dipper out", 'o', "right shoulder"},
    {"bucket_curl", "Bucket curl", 'n', "Back + D-pad up"},
    {"bucket_dump", "Bucket dump", 'm', "Back + D-pad down"},
    {"extend_out", "Extend out", 'y', "right trigger"},
    {"extend_in", "Extend in", 'h', "left trigger"},
    {"shift_left", "Side shift left", 'z', "Back + D-pad left"},
    {"shift_right", "Side shift right", 'x', "Back + D-pad right"},
    {"loader_up", "Loader arm up", 'r', "A"},
    {"loader_down", "Loader arm down", 'f', "B"},
    {"plate_up", "Loader bucket up", 't', "X"},
    {"plate_down", "Loader bucket down", 'g', "Y"},
    {"door_left", "Left door", 'c', "Back + X"},
    {"door_right", "Right door", 'v', "Back + Y"},
    {"window_left", "Left window", 'b', "Back + left shoulder"},
    {"window_right", "Right window", 'p', "Back + right shoulder"},
};

int gGeneration = 0;

std::string saveKey(const Bindings::Action& action) { return std::string("Bind.") + action.name; }

}  // namespace

const std::vector<Bindings::Action>& Bindings::actions() { return kActions; }

int Bindings::find(const std::string& name) {
  for (size_t i = 0; i < kActions.size(); ++i)
    if (name == kActions[i].name) return int(i);
  return -1;
}

bool Bindings::bindable(int code) {
  // Capitals lie inside the printable range below, so they have to be turned away first.
  if (code >= 'A' && code <= 'Z') return false;  // letters arrive lower case
  return (code >= 32 && code < 127) || (code >= 256 && code <= 281) || (code >= 303 && code <= 308);
}

std::string Bindings::keyName(int code) {
  switch (code) {
    case KeyCode::Space:
      return "Space";
    case KeyCode::UpArrow:
      return "Up";
    case KeyCode::DownArrow:
      return "Down";
    case KeyCode::RightArrow:
      return "Right";
    case KeyCode::LeftArrow:
      return "Left";
    case KeyCode::RightShift:
      return "Right Shift";
    case KeyCode::LeftShift:
      return "Left Shift";
    case 305:
      return "Right Ctrl";
    case 306:
      return "Left Ctrl";
    case 307:
      return "Right Alt";
    case 308:
      return "Left Alt";
    default:
      break;
  }
  if (code > 32 && code < 127) return std::string(1, char(std::toupper(code)));
  if (code >= 256 && code <= 265) return "Keypad " + std::to_string(code - 256);
  if (code >= 266 && code <= 281) return "Key " + std::to_string(code);
  return "none";
}

Bindings::Bindings() {
  for (const Action& action : kActions) keys_.push_back(action.defaultKey);
}

Bindings Bindings::load() {
  Bindings bindings;
  for (size_t i = 0; i < kActions.size(); ++i) {
    const std::string key = saveKey(kActions[i]);
    if (!PrefsStore::hasKey(key)) continue;
    const int code = PrefsStore::getInt(key, -1);
    // Only the slots before i are compared, as later ones still hold defaults that their own
    // stored codes may replace. With w and s swapped in the save, slot 0 takes s while slot 1
    // still holds its default s, and slot 1 then takes w.
    const bool taken =
        std::find(bindings.keys_.begin(), bindings.keys_.begin() + long(i), code) != bindings.keys_.begin() + long(i);
    if (!bindable(code) || taken) {
      Log::line("bad stored binding " + key + " " + std::to_string(code) + ", using " +
                keyName(kActions[i].defaultKey));
      continue;
    }
    bindings.keys_[i] = code;
  }
  // A default that clashes with a stored key leaves no sensible mapping: start over.
  std::vector<int> sorted = bindings.keys_;
  std::sort(sorted.begin(), sorted.end());
  // Sorting has put equal codes side by side. If only drive_forward is stored, as s, drive_back
  // keeps its default s, the pair is found here and all stored bindings are passed over.
  if (std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end()) {
    Log::line("stored bindings clash, using the default keys");
    return Bindings();
  }
  return bindings;
}

int Bindings::generation() { return gGeneration; }

void Bindings::save() const {
  ++gGeneration;
  PrefsStore::Batch batch;
  // Every action is written, default or not, so a default changed later in kActions does not reach
  // a player who has saved once.
  for (size_t i = 0; i < kActions.size(); ++i) PrefsStore::setInt(saveKey(kActions[i]), keys_[i]);
}

void Bindings::apply() const { Input::setKeyRemap(remap()); }

int Bindings::rebind(int action, int code) {
  if (action < 0 || action >= int(keys_.size()) || !bindable(code)) return -2;
  const auto other = std::find(keys_.begin(), keys_.end(), code);
  int swapped = -1;
  // The other action must get the old key before this action's slot is overwritten. From the
  // defaults, rebind(0, 's') gives drive_back w and returns 1; binding an action to the key it
  // already has swaps nothing and returns -1.
  if (other != keys_.end() && other - keys_.begin() != action) {
    swapped = int(other - keys_.begin());
    *other = keys_[action];
  }
  keys_[action] = code;
  return swapped;
}

void Bindings::resetDefaults() { *this = Bindings(); }

std::map<int, int> Bindings::remap() const {
  // Moving drive_forward from w to the unused q yields q to w and w to 0. Swapping w and s yields
  // s to w and w to s, and the second loop adds nothing because both codes are still in use.
  std::map<int, int> remap;
  for (size_t i = 0; i < kActions.size(); ++i)
    if (keys_[i] != kActions[i].defaultKey) remap[keys_[i]] = kActions[i].defaultKey;
  // A default key that no action uses any more presses nothing.
  for (const Action& action : kActions)
    if (std::find(keys_.begin(), keys_.end(), action.defaultKey) == keys_.end()) remap[action.defaultKey] = 0;
  return remap;
}

std::string Bindings::summary() const {
  const std::pair<const char*, std::vector<const char*>> groups[] = {
      {"drive", {"drive_forward", "drive_back", "steer_left", "steer_right"}},
      {"brake", {"handbrake"}},
      {"swing", {"swing_left", "swing_right"}},
      {"boom", {"boom_up", "boom_down"}},
      {"dipper", {"dipper_in", "dipper_out"}},
      {"bucket", {"bucket_curl", "bucket_dump"}},
      {"extend", {"extend_out", "extend_in"}},
      {"side shift", {"shift_left", "shift_right"}},
      {"loader", {"loader_up", "loader_down", "plate_up", "plate_down"}},
      {"legs", {"legs_up", "legs_down"}},
      {"doors", {"door_left", "door_right"}},
      {"windows", {"window_left", "window_right"}},
      {"view", {"camera_view"}},
  };
  std::string out = "Keys:";
  for (const auto& [caption, names] : groups) {
    // The opening "Keys:" is 5 characters long, so only the first group goes without a comma.
    out += std::string(out.size() > 5 ? ", " : " ") + caption;
    // Each name listed above must be a row of kActions, since a -1 from find would index outside
    // keys_.
    for (const char* name : names) out += " " + keyName(keys_[find(name)]);
  }
  return out;
}

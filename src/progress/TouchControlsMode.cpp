/*
 * Keeps the mode in force in a static that load fills from the store and save changes together
 * with the store, so current needs no store access.
 */
#include "progress/TouchControlsMode.h"

#include <string>

#include "platform/Log.h"
#include "platform/PrefsStore.h"
#include "progress/PrefsKeys.h"

int TouchControlsMode::current_ = TouchControlsMode::Auto;

namespace {
bool valid(int mode) { return mode >= TouchControlsMode::Auto && mode <= TouchControlsMode::Never; }
}  // namespace

int TouchControlsMode::load() {
  const int stored = PrefsStore::getInt(PrefsKeys::TouchControls, Auto);
  // One line per bad value, however many components read it.
  static int reported = Auto;
  // Auto is a valid mode, so the starting value of reported never hides the first bad one.
  if (!valid(stored) && stored != reported)
    Log::line("bad stored TouchControls " + std::to_string(stored) + ", using 0 (auto)");
  if (!valid(stored)) reported = stored;
  current_ = valid(stored) ? stored : Auto;
  return current_;
}

void TouchControlsMode::save(int mode) {
  current_ = valid(mode) ? mode : Auto;
  PrefsStore::setInt(PrefsKeys::TouchControls, current_);
}

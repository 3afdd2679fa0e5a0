/*
 * Reads, checks and writes one stored look-speed multiplier. read() remembers the last raw value
 * it judged, so an unchanged one is neither checked nor logged again, while stored() makes the
 * same choice without touching that memory.
 */
#include "vehicle/CameraSensitivity.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "platform/Log.h"
#include "platform/Math.h"
#include "platform/PrefsStore.h"

namespace {

bool usable(float v) { return std::isfinite(v) && v >= CameraSensitivity::Min && v <= CameraSensitivity::Max; }

// The raw stored value: NaN for an int under the key or a hand-edited infinity, both bad.
float raw() { return PrefsStore::getFloat(CameraSensitivity::Key, std::numeric_limits<float>::quiet_NaN()); }

}  // namespace

float CameraSensitivity::stored() {
  if (!PrefsStore::hasKey(Key)) return Default;
  const float value = raw();
  return usable(value) ? value : Default;
}

float CameraSensitivity::read() {
  if (!PrefsStore::hasKey(Key)) {
    // Forgetting the last value means a bad one that returns after the key was removed is reported
    // again.
    seen_ = false;
    return value_ = Default;
  }
  const float value = raw();
  uint32_t bits = 0;
  // Compared as bits because NaN never equals itself; a float comparison would log a stored NaN on
  // every read.
  std::memcpy(&bits, &value, sizeof bits);
  if (seen_ && bits == lastBits_) return value_;
  seen_ = true;
  lastBits_ = bits;
  value_ = usable(value) ? value : Default;
  if (!usable(value))
    Log::line(std::string("CameraSensitivity: stored value ") +
              (std::isfinite(value) ? std::to_string(value) : "not a number") + " is not in [0.1, 1], using 0.33");
  return value_;
}

void CameraSensitivity::store(float value) {
  PrefsStore::setFloat(Key, std::isfinite(value) ? Math::clamp(value, Min, Max) : Default);
}

float CameraSensitivity::stepped(float value, int steps) {
  // Rounds to whole tenths before stepping: from 0.33, one step up gives 0.4 and one down gives
  // 0.2.
  const float tenths = std::round((std::isfinite(value) ? value : Default) / Step) + float(steps);
  return Math::clamp(tenths * Step, Min, Max);
}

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
}  // namespace

float CameraSensitivity::read() {
  if (!PrefsStore::hasKey(Key)) {
    seen_ = false;
    return value_ = Default;
  }
  // An int under the key, or a hand-edited infinity, reads as NaN here: both are bad.
  const float raw = PrefsStore::getFloat(Key, std::numeric_limits<float>::quiet_NaN());
  uint32_t bits = 0;
  std::memcpy(&bits, &raw, sizeof bits);
  if (seen_ && bits == lastBits_) return value_;
  seen_ = true;
  lastBits_ = bits;
  value_ = usable(raw) ? raw : Default;
  if (!usable(raw))
    Log::line(std::string("CameraSensitivity: stored value ") +
              (std::isfinite(raw) ? std::to_string(raw) : "not a number") + " is not in [0.1, 1], using 0.33");
  return value_;
}

void CameraSensitivity::store(float value) {
  PrefsStore::setFloat(Key, std::isfinite(value) ? Math::clamp(value, Min, Max) : Default);
}

float CameraSensitivity::stepped(float value, int steps) {
  const float tenths = std::round((std::isfinite(value) ? value : Default) / Step) + float(steps);
  return Math::clamp(tenths * Step, Min, Max);
}

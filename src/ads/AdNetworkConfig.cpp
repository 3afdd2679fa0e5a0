/*
 * Reads the ad network settings and checks only their shape: a missing or misshapen value is
 * logged and still returned unchanged, so a caller can receive an empty string.
 */
#include "ads/AdNetworkConfig.h"

#include "platform/App.h"
#include "platform/Log.h"

#include <algorithm>

namespace AdNetworkConfig {
namespace {

// The length test also rejects an empty value, which all_of alone would accept.
bool shaped(const std::string& value, std::size_t length, bool (*allowed)(char)) {
  return value.size() == length && std::all_of(value.begin(), value.end(), allowed);
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isLowerHex(char c) { return isDigit(c) || (c >= 'a' && c <= 'f'); }

void complain(const char* setting, const std::string& what) {
  Log::line(std::string("AdNetwork: setting ") + setting + " " + what);
}

}  // namespace

// With digits at 6, "12345" and "12a456" are both logged and returned as they are.
std::string digits(const char* setting, int digits) {
  std::string value = App::setting(setting);
  if (value.empty()) {
    complain(setting, "is not set");
  } else if (!shaped(value, static_cast<std::size_t>(digits), isDigit)) {
    complain(setting, "should be " + std::to_string(digits) + " decimal digits, not \"" + value + "\"");
  }
  return value;
}

std::string apiKey() {
  std::string value = App::setting(kApiKey);
  if (value.empty()) {
    complain(kApiKey, "is not set");
  } else if (!shaped(value, 32, isLowerHex)) {
    complain(kApiKey, "should be 32 lowercase hexadecimal characters");
  }
  return value;
}

}  // namespace AdNetworkConfig

/*
 * Parses window option values from text. The outputs are written only once the whole value has
 * proved valid, so a failed parse leaves the caller's settings alone and fills in the error.
 */
#include "engine/render/WindowOptions.h"

#include <charconv>

namespace {

bool parseSide(const std::string& text, int& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  // Reaching the end rules out trailing text: "720p" fails, and so does "1280x720x2", whose second
  // side is read as "720x2".
  return ec == std::errc() && ptr == end && out >= 320 && out <= 16384;
}

}  // namespace

bool WindowOptions::parseResolution(const std::string& text, int& width, int& height,
                                    std::string& error) {
  const size_t x = text.find_first_of("xX");
  int w = 0, h = 0;
  if (x == std::string::npos || !parseSide(text.substr(0, x), w) || !parseSide(text.substr(x + 1), h)) {
    error = "--resolution expects WIDTHxHEIGHT with each side 320...16384, e.g. 1280x720; got \"" + text + "\"";
    return false;
  }
  width = w;
  height = h;
  return true;
}

bool WindowOptions::parseVsync(const std::string& text, bool& vsync, std::string& error) {
  if (text == "on" || text == "off") {
    vsync = text == "on";
    return true;
  }
  error = "--vsync expects on or off; got \"" + text + "\"";
  return false;
}

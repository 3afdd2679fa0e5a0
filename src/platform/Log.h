#pragma once
// Debug log: single plain lines, written to stderr and kept for the headless driver to drain.

#include <string>
#include <string_view>
#include <vector>

namespace Log {

// Writes one line (no trailing newline needed).
void line(std::string_view text);

// Returns the lines logged since the last drain and forgets them.
std::vector<std::string> drain();

// Silences stderr echo (tests and the driver keep the capture).
void setEcho(bool on);

}  // namespace Log

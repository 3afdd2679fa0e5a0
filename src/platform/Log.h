#pragma once
// Debug log: single plain lines, written to the log file (once opened), echoed to stderr when
// asked, and kept for the headless driver to drain.

#include <string>
#include <string_view>
#include <vector>

namespace Log {

// Writes one line (no trailing newline needed).
void line(std::string_view text);

// Returns the lines logged since the last drain and forgets them.
std::vector<std::string> drain();

// Switches the stderr echo (tests and the driver keep the capture either way).
void setEcho(bool on);

// $XDG_STATE_HOME/backhoe, else ~/.local/state/backhoe; "" without either variable.
std::string defaultFolder();

// Starts backhoe.log in folder (made if missing); the last runs' logs move to backhoe.1.log
// and up, the oldest is removed. Each file stops at a size cap with one closing line. Returns
// "" or why the file could not be opened (the game then logs without a file).
std::string openFile(const std::string& folder);

// Closes the log file.
void closeFile();

}  // namespace Log

/*
 * Runs driver commands from a stream between window frames. The driver's wait hook only stores a
 * count, which later steps use up one frame at a time before more input is read.
 */
#include "app/WindowScript.h"

#include <iostream>

#include "engine/driver/Driver.h"

WindowScript::WindowScript(Driver& driver, std::istream& in, std::ostream& out)
    : driver_(driver), reader_(in), out_(out) {
  driver_.waitFrames = [this](long frames) { waitFrames_ = frames; };
}

// The hook captures this object, so it must not outlive it.
WindowScript::~WindowScript() { driver_.waitFrames = nullptr; }

bool WindowScript::step() {
  if (waitFrames_ > 0) {
    --waitFrames_;
    return true;
  }
  std::string line;
  // Blank lines, overlong lines and commands that set no wait do not end the step; reading goes on
  // before the same frame.
  for (;;) {
    const LineReader::Status status = reader_.next(line);
    if (status == LineReader::Status::End) return false;
    if (status == LineReader::Status::TooLong) {
      out_ << Driver::tooLongAnswer(reader_.maxBytes()) << '\n' << std::flush;
      continue;
    }
    if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
    out_ << driver_.handle(line) << '\n' << std::flush;
    if (driver_.quitRequested()) return false;
    // A wait lets the window draw before the next command.
    if (waitFrames_ > 0) return true;
  }
}

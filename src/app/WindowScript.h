#pragma once
// Feeds driver commands to the windowed game, one per frame: "frames" and "seconds" wait that
// many window frames instead of running frames of their own, so what they show is drawn. The
// driver reads and checks every command, these included.

#include <iosfwd>
#include <string>

#include "engine/driver/LineReader.h"

class Driver;

class WindowScript {
 public:
  // Takes over the driver's waitFrames for as long as the script runs.
  WindowScript(Driver& driver, std::istream& in, std::ostream& out);
  ~WindowScript();
  // Runs before each window frame; false when the script has ended or asked to quit.
  bool step();

 private:
  Driver& driver_;
  LineReader reader_;
  std::ostream& out_;
  long waitFrames_ = 0;
};

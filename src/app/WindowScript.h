#pragma once
// Feeds driver commands to the windowed game, one per frame: "frames" and "seconds" wait that
// many window frames instead of running frames of their own, so what they show is drawn.

#include <iosfwd>
#include <string>

class Driver;

class WindowScript {
 public:
  WindowScript(Driver& driver, std::istream& in, std::ostream& out) : driver_(driver), in_(in), out_(out) {}
  // Runs before each window frame; false when the script has ended or asked to quit.
  bool step();

 private:
  Driver& driver_;
  std::istream& in_;
  std::ostream& out_;
  long waitFrames_ = 0;
};

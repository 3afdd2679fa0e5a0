#pragma once
// Reads lines of bounded length: a line longer than the limit is skipped up to its end and
// reported, so input without line ends cannot fill the memory.

#include <cstddef>
#include <iosfwd>
#include <string>

#include "engine/runtime/Limits.h"

class LineReader {
 public:
  enum class Status { Line, TooLong, End };

  explicit LineReader(std::istream& in, size_t maxBytes = Limits::kMaxLineBytes) : in_(in), maxBytes_(maxBytes) {}
  // The next line without its end; TooLong once the line passed the limit (the rest of it is
  // read and dropped); End at the end of the input or on a read error.
  Status next(std::string& line);
  size_t maxBytes() const { return maxBytes_; }

 private:
  std::istream& in_;
  size_t maxBytes_;
};

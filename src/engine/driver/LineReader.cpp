#include "engine/driver/LineReader.h"

#include <algorithm>
#include <istream>

LineReader::Status LineReader::next(std::string& line) {
  line.clear();
  if (!in_.good()) return Status::End;
  bool tooLong = false;
  char chunk[64 * 1024];
  for (;;) {
    // getline stops at the line end, at a full chunk (failbit) or at the end of the input.
    in_.getline(chunk, sizeof chunk);
    const size_t got = static_cast<size_t>(in_.gcount());
    const bool full = in_.fail() && !in_.eof() && !in_.bad();
    if (full) in_.clear();
    // gcount counts the line end, which getline does not store.
    const size_t stored = full ? got : (got > 0 && !in_.eof() ? got - 1 : got);
    if (!tooLong && line.size() + stored > maxBytes_) {
      tooLong = true;
      line.clear();
      line.shrink_to_fit();
    }
    if (!tooLong) line.append(chunk, stored);
    if (full) continue;
    if (tooLong) return Status::TooLong;
    if (got == 0 && in_.eof()) return line.empty() ? Status::End : Status::Line;
    if (in_.bad() || (in_.fail() && !in_.eof())) return Status::End;
    return Status::Line;
  }
}

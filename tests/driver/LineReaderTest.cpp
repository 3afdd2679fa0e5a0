// Lines of bounded length: an overlong line is reported once and skipped to its end.
#include <sstream>

#include <gtest/gtest.h>

#include "engine/driver/LineReader.h"

namespace {
using Status = LineReader::Status;

struct Read {
  Status status;
  std::string line;
};

std::vector<Read> readAll(const std::string& text, size_t maxBytes) {
  std::istringstream in(text);
  LineReader reader(in, maxBytes);
  std::vector<Read> out;
  std::string line;
  // End leaves the loop before it is recorded, so an empty text gives an empty list. Each result
  // is copied out with its line, because the next call reuses the same string.
  for (Status s; (s = reader.next(line)) != Status::End;) out.push_back({s, line});
  return out;
}
}  // namespace

TEST(LineReader, SplitsLinesAndSkipsOverlongOnes) {
  // chunkSized and its newline fill exactly 64 * 1024 bytes, so the line end is the last byte of a
  // block that size. overChunk, at 65,541 bytes, cannot fit in one. Two of them make 131,082, so
  // the 100,000 limit is passed only in the second half.
  const std::string chunkSized(64 * 1024 - 1, 'c'), overChunk(64 * 1024 + 5, 'd');
  struct Case {
    const char* what;
    std::string text;
    size_t maxBytes;
    std::vector<Read> expected;
  };
  const Case cases[] = {
      {"plain lines", "a\nbb\n", 10, {{Status::Line, "a"}, {Status::Line, "bb"}}},
      {"no final line end", "a\nbb", 10, {{Status::Line, "a"}, {Status::Line, "bb"}}},
      {"empty lines", "\n\nx\n", 10, {{Status::Line, ""}, {Status::Line, ""}, {Status::Line, "x"}}},
      {"exactly the limit", "abcd\nx\n", 4, {{Status::Line, "abcd"}, {Status::Line, "x"}}},
      {"over the limit, then on", "abcde\nx\n", 4, {{Status::TooLong, ""}, {Status::Line, "x"}}},
      {"over the limit at the end", "x\nabcdefgh", 4, {{Status::Line, "x"}, {Status::TooLong, ""}}},
      {"lines across read chunks",
       chunkSized + "\n" + overChunk + "\ny",
       1 << 20,
       {{Status::Line, chunkSized}, {Status::Line, overChunk}, {Status::Line, "y"}}},
      {"overlong across read chunks",
       overChunk + overChunk + "\ny\n",
       100'000,
       {{Status::TooLong, ""}, {Status::Line, "y"}}},
      {"nothing", "", 4, {}},
  };
  for (const Case& c : cases) {
    const std::vector<Read> got = readAll(c.text, c.maxBytes);
    // The loop below indexes the expected list by the position in got, so a differing count has to
    // stop the test here.
    ASSERT_EQ(got.size(), c.expected.size()) << c.what;
    for (size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].status, c.expected[i].status) << c.what << " line " << i;
      // This also covers TooLong: "abcde" with a limit of 4 must leave the string empty, not
      // holding "abcd".
      EXPECT_EQ(got[i].line, c.expected[i].line) << c.what << " line " << i;
    }
  }
}

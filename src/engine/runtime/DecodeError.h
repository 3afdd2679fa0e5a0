#pragma once
// Raised while decoding a value; the scene loader and the driver turn it into their messages.

#include <stdexcept>
#include <string>

struct DecodeError : std::runtime_error {
  DecodeError(std::string jsonPath, std::string expected)
      : std::runtime_error(jsonPath.empty() ? clip(expected) : clip(jsonPath) + ": " + clip(expected)),
        path(std::move(jsonPath)),
        what_expected(std::move(expected)) {}
  std::string path;
  std::string what_expected;

  // Keys and strings quoted from a file can be megabytes long: a message keeps their start.
  static std::string clip(const std::string& text, size_t maxChars = 300) {
    return text.size() <= maxChars ? text : text.substr(0, maxChars) + "...";
  }
};

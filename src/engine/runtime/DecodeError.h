#pragma once
// Raised while decoding a value; the scene loader and the driver turn it into their messages.

#include <stdexcept>
#include <string>

struct DecodeError : std::runtime_error {
  DecodeError(std::string jsonPath, std::string expected)
      : std::runtime_error(jsonPath.empty() ? expected : jsonPath + ": " + expected),
        path(std::move(jsonPath)), what_expected(std::move(expected)) {}
  std::string path;
  std::string what_expected;
};

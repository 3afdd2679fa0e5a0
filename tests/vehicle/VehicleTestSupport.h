#pragma once
// Small helpers shared by the vehicle tests: several keys at once, and vector comparisons.

#include <cctype>
#include <cmath>
#include <initializer_list>
#include <string>

#include <gtest/gtest.h>

#include "platform/Math.h"
#include "support/TestGame.h"
#include "vehicle/VehicleComponents.h"

namespace vehicle_test {

inline void hold(TestGame& game, std::initializer_list<int> keys) {
  for (int k : keys) game.key(k, true);
}

inline void release(TestGame& game, std::initializer_list<int> keys) {
  for (int k : keys) game.key(k, false);
}

inline std::string str(Vec3 v) {
  return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + ")";
}

inline ::testing::AssertionResult near(Vec3 actual, Vec3 expected, float tolerance = 1e-3f) {
  if (glm::length(actual - expected) <= tolerance) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << str(actual) << " is not within " << tolerance << " of " << str(expected);
}

// Same rotation (q and -q alike).
inline ::testing::AssertionResult sameRotation(Quat a, Quat b, float tolerance = 1e-4f) {
  const float d = 1.0f - std::abs(glm::dot(glm::normalize(a), glm::normalize(b)));
  if (d <= tolerance) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "rotations differ by " << d;
}

// A test name from a case's description: letters and digits, the rest as underscores.
inline std::string caseName(const char* description) {
  std::string out;
  for (const char* c = description; *c; ++c) out += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
  return out;
}

}  // namespace vehicle_test

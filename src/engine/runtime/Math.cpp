#include "platform/Math.h"

#include <cmath>

namespace Math {

Quat fromEuler(Vec3 degrees) {
  const Vec3 r = glm::radians(degrees);
  const Quat qx = glm::angleAxis(r.x, Vec3(1, 0, 0));
  const Quat qy = glm::angleAxis(r.y, Vec3(0, 1, 0));
  const Quat qz = glm::angleAxis(r.z, Vec3(0, 0, 1));
  return qy * qx * qz;
}

float wrap360(float degrees) {
  float a = std::fmod(degrees, 360.0f);
  if (a < 0.0f) a += 360.0f;
  // fmod of a value just below 0 can round up to exactly 360.
  if (a >= 360.0f) a -= 360.0f;
  return a;
}

Vec3 toEuler(Quat q) {
  // Rotation matrix of qY*qX*qZ; m[col][row] in glm.
  const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  const float sinX = -m[2][1];  // row 1, col 2
  float x, y, z;
  if (std::abs(sinX) < 0.99999f) {
    x = std::asin(sinX);
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Gimbal lock: put all the remaining turn into y.
    x = sinX > 0 ? glm::half_pi<float>() : -glm::half_pi<float>();
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0.0f;
  }
  Vec3 e = glm::degrees(Vec3(x, y, z));
  // Snap tiny values so that 0 never reads as 359.99999.
  for (int i = 0; i < 3; ++i) {
    float a = wrap360(e[i]);
    if (a > 359.9995f) a = 0.0f;
    if (std::abs(a - std::round(a)) < 2e-4f) a = std::round(a);
    if (a >= 360.0f) a = 0.0f;
    e[i] = a;
  }
  return e;
}

float lerp(float a, float b, float t) { return a + (b - a) * t; }

float clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }

float moveTowards(float current, float target, float maxDelta) {
  if (std::abs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}

}  // namespace Math

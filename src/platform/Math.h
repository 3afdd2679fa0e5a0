#pragma once
// Vector, quaternion and matrix types of the game world: Y up, +Z forward, +X right, metres,
// angles in degrees. Euler angles (x, y, z) build the rotation Z first, then X, then Y.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

// Colours are (r, g, b, a) in 0...1.
using Color = glm::vec4;

namespace Math {

// q = qY * qX * qZ, angles in degrees.
Quat fromEuler(Vec3 degrees);

// Euler angles of q in degrees, each normalised into [0, 360).
Vec3 toEuler(Quat q);

// Normalises one angle into [0, 360).
float wrap360(float degrees);

// Linear interpolation between a and b; t is not clamped.
float lerp(float a, float b, float t);

float clamp(float v, float lo, float hi);

// Moves current towards target by at most maxDelta, never past it.
float moveTowards(float current, float target, float maxDelta);

}  // namespace Math

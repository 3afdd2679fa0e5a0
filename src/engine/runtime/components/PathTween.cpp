/*
 * Moves an object along a polyline at even speed. Each update turns elapsed time into a distance,
 * and pointAt() turns that into a position and heading.
 */
#include "platform/PathTween.h"

#include <cmath>

#include "platform/Registry.h"
#include "platform/SceneObject.h"
#include "platform/Time.h"

float PathTween::length() const {
  float total = 0.0f;
  for (size_t i = 1; i < points.size(); ++i) total += glm::length(points[i] - points[i - 1]);
  return total;
}

Vec3 PathTween::pointAt(float distance, Vec3& direction) const {
  for (size_t i = 1; i < points.size(); ++i) {
    const Vec3 seg = points[i] - points[i - 1];
    const float len = glm::length(seg);
    // Repeated points give a zero-length segment, which would divide by zero below.
    if (len <= 0.0f) continue;
    direction = seg / len;
    // With points at x = 0, 3 and 7, distance 5 uses up 3 and lands 2 into the second segment, at
    // x = 5.
    if (distance <= len) return points[i - 1] + direction * distance;
    distance -= len;
  }
  // Rounding can leave a little distance over. The list must not be empty, which update() ensures.
  return points.back();
}

void PathTween::update() {
  if (!playing || points.size() < 2 || duration <= 0.0f) return;
  elapsed_ += Time::deltaTime();
  // Looping keeps the overshoot: 2.5 s of a 2 s path resumes at 0.5 s.
  if (elapsed_ >= duration) elapsed_ = loop ? std::fmod(elapsed_, duration) : duration;
  Vec3 direction(0, 0, 1);
  const Vec3 p = pointAt(length() * elapsed_ / duration, direction);
  SceneObject& o = object();
  o.setLocalPosition(p);
  // Only the level part of the heading counts; a vertical segment has none, so the rotation stays.
  if (glm::length(Vec3(direction.x, 0, direction.z)) > 1e-4f)
    o.setLocalRotation(glm::quatLookAtLH(glm::normalize(Vec3(direction.x, 0, direction.z)), Vec3(0, 1, 0)));
}

void PathTween::describe(ClassBuilder<PathTween>& c) {
  c.field("points", &PathTween::points)
      .field("duration", &PathTween::duration)
      .field("loop", &PathTween::loop)
      .field("playing", &PathTween::playing)
      .op("play", &PathTween::play)
      .op("pause", &PathTween::pause);
}

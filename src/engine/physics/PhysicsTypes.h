#pragma once
// Plain value types of the physics backend: poses, shape descriptions, filter groups.
// World conventions: Y up, metres, kilograms, seconds.

#include <cstdint>
#include <vector>

#include "platform/Math.h"

namespace physics {

// A rigid transform: where an object or a shape sits.
struct Pose {
  Vec3 position{0.0f};
  Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};  // glm order: w, x, y, z

  // Maps a point given in this pose's frame into the parent frame.
  Vec3 apply(Vec3 local) const { return position + rotation * local; }
  // This pose followed by `child` (child given in this pose's frame).
  Pose operator*(const Pose& child) const { return {apply(child.position), rotation * child.rotation}; }
  Pose inverse() const {
    const Quat inv = glm::conjugate(rotation);
    return {inv * -position, inv};
  }
};

// False for NaN or infinite parts: such values never reach the simulation.
inline bool allFinite(Vec3 v) { return v.x - v.x == 0.0f && v.y - v.y == 0.0f && v.z - v.z == 0.0f; }

enum class ShapeKind { Box, Sphere, Capsule, Cylinder, ConvexHull, TriangleMesh, Heightfield };

// What a collider is shaped like, in its own frame (before the object's scale).
struct ShapeDesc {
  ShapeKind kind = ShapeKind::Box;
  Vec3 size{1.0f};                     // Box: full extents; Cylinder/Capsule: diameter x, height y
  float radius = 0.5f;                 // Sphere
  Vec3 center{0.0f};                   // offset of the shape in its object's frame
  std::vector<Vec3> points;            // ConvexHull, TriangleMesh vertices
  std::vector<std::uint32_t> indices;  // TriangleMesh: three per triangle
  // Heightfield: `columns` x `rows` samples (x fastest), `spacing` metres apart along X
  // (`spacingZ` along Z, 0: the same), heights in metres; the first sample sits at `center`
  // in the object's frame, the grid grows along +X and +Z.
  int columns = 0;
  int rows = 0;
  float spacing = 1.0f;
  float spacingZ = 0.0f;
  std::vector<float> heights;

  static ShapeDesc box(Vec3 size, Vec3 center = Vec3(0.0f));
  static ShapeDesc sphere(float radius, Vec3 center = Vec3(0.0f));
  static ShapeDesc convexHull(std::vector<Vec3> points);
  static ShapeDesc triangleMesh(std::vector<Vec3> points, std::vector<std::uint32_t> indices);
  static ShapeDesc heightfield(int columns, int rows, float spacing, std::vector<float> heights);

  // True for shapes a dynamic body may carry (everything but meshes and heightfields).
  bool isConvex() const;
};

// Bullet's body constraints as the game writes them: 2/4/8 freeze position x/y/z,
// 16/32/64 freeze rotation x/y/z (world axes); 126 freezes all.
namespace Freeze {
constexpr int PositionX = 2, PositionY = 4, PositionZ = 8;
constexpr int RotationX = 16, RotationY = 32, RotationZ = 64;
constexpr int All = 126;
}  // namespace Freeze

// The physics step every fixed update runs, in seconds.
constexpr float FixedStep = 0.02f;

}  // namespace physics

/*
 * Builds shape descriptions, each filling only the fields its kind uses and leaving the rest at
 * their defaults, so readers must look at kind first.
 */
#include "engine/physics/PhysicsTypes.h"

#include <utility>

namespace physics {

ShapeDesc ShapeDesc::box(Vec3 size, Vec3 center) {
  ShapeDesc d;
  d.kind = ShapeKind::Box;
  d.size = size;
  d.center = center;
  return d;
}

ShapeDesc ShapeDesc::sphere(float radius, Vec3 center) {
  ShapeDesc d;
  d.kind = ShapeKind::Sphere;
  d.radius = radius;
  d.center = center;
  return d;
}

ShapeDesc ShapeDesc::convexHull(std::vector<Vec3> points) {
  ShapeDesc d;
  d.kind = ShapeKind::ConvexHull;
  d.points = std::move(points);
  return d;
}

ShapeDesc ShapeDesc::triangleMesh(std::vector<Vec3> points, std::vector<std::uint32_t> indices) {
  ShapeDesc d;
  d.kind = ShapeKind::TriangleMesh;
  d.points = std::move(points);
  d.indices = std::move(indices);
  return d;
}

ShapeDesc ShapeDesc::heightfield(int columns, int rows, float spacing, std::vector<float> heights) {
  ShapeDesc d;
  d.kind = ShapeKind::Heightfield;
  // spacingZ stays 0, which means the same spacing along Z. Three columns 2 m apart span 4 m, as
  // there is one gap fewer than samples.
  d.columns = columns;
  d.rows = rows;
  d.spacing = spacing;
  d.heights = std::move(heights);
  return d;
}

bool ShapeDesc::isConvex() const { return kind != ShapeKind::TriangleMesh && kind != ShapeKind::Heightfield; }

}  // namespace physics

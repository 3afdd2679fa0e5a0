/*
 * Turns a mesh name and size into collision geometry: points and triangles, hull points, or a grid
 * of heights. Round meshes are first described as rings in unit space, then swept around Y and
 * scaled; boxes, planes and terrain are generated directly. primitiveShape picks the route and
 * primitivePoints reuses it for bare hull points.
 */
#include "engine/physics/PrimitiveShapes.h"

#include "engine/terrain/TerrainHeight.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace physics {

namespace {

constexpr int Segments = 16;
constexpr int Rings = 8;
// Intervals per side, so a terrain hull samples 17 by 17 places, each with a surface and a base
// point: 578 points.
constexpr int HullTerrainSamples = 16;

// Rings of points around Y: each ring is (radius, height) in unit space.
struct Lathe {
  std::vector<Vec2> rings;
  bool capTop = true, capBottom = true;
};

Lathe latheOf(const std::string& mesh, Vec3 size) {
  Lathe l;
  if (mesh == "cylinder") {
    l.rings = {{0.5f, 0.5f}, {0.5f, -0.5f}};
  } else if (mesh == "sphere" || mesh == "capsule") {
    // A capsule's hemispheres are as round as its width allows.
    const float h = std::max(size.y, 1e-6f);
    // Heights are fractions of size.y, so the cap is too. For size (1, 2, 1) it is 0.25, leaving
    // straight at 0.25; scaled by 2, the cap is 0.5 high, matching the radius.
    const float cap = mesh == "sphere" ? 0.5f : std::min(0.5f, 0.5f * std::min(size.x, size.z) / h);
    const float straight = 0.5f - cap;
    for (int r = 0; r <= Rings; ++r) {
      const float a = glm::pi<float>() * r / Rings;  // 0 at the top
      const float y = std::cos(a) * cap + (r <= Rings / 2 ? straight : -straight);
      l.rings.push_back({0.5f * std::sin(a), y});
      // The middle ring sits at +straight; this second one at -straight bounds the cylindrical
      // part, giving a capsule ten rings instead of nine.
      if (mesh == "capsule" && r == Rings / 2) l.rings.push_back({0.5f, -straight});
    }
    // The end rings already shrink to practically zero radius, so there is no opening to close.
    l.capTop = l.capBottom = false;
  }
  return l;
}

// Ring r owns the 16 points from index r * 16, which requires d.points to be empty on entry. A
// cylinder yields 32 points, 32 side triangles and 14 for each cap.
void latheMesh(const Lathe& l, Vec3 size, ShapeDesc& d) {
  const auto ring = [&](int r) { return static_cast<std::uint32_t>(r * Segments); };
  for (const Vec2& rr : l.rings) {
    for (int s = 0; s < Segments; ++s) {
      const float a = glm::two_pi<float>() * s / Segments;
      d.points.push_back(Vec3(rr.x * std::cos(a), rr.y, rr.x * std::sin(a)) * size);
    }
  }
  for (int r = 0; r + 1 < static_cast<int>(l.rings.size()); ++r) {
    for (int s = 0; s < Segments; ++s) {
      // The modulo joins the last segment to the first: after 15 comes 0.
      const std::uint32_t a = ring(r) + s, b = ring(r) + (s + 1) % Segments;
      const std::uint32_t c = ring(r + 1) + (s + 1) % Segments, e = ring(r + 1) + s;
      d.indices.insert(d.indices.end(), {a, b, c, a, c, e});
    }
  }
  const auto cap = [&](int r) {
    for (int s = 1; s + 1 < Segments; ++s) {
      d.indices.insert(d.indices.end(), {ring(r), ring(r) + s, ring(r) + s + 1});
    }
  };
  if (l.capTop) cap(0);
  if (l.capBottom) cap(static_cast<int>(l.rings.size()) - 1);
}

void boxMesh(Vec3 size, ShapeDesc& d) {
  for (int i = 0; i < 8; ++i) {
    // Bits 0, 1 and 2 of i choose the sign of x, y and z, so corner 5 is (+, -, +). The index
    // table below depends on this numbering.
    d.points.push_back(Vec3((i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f) * size);
  }
  d.indices = {0, 1, 3, 0, 3, 2, 4, 6, 7, 4, 7, 5, 0, 4, 5, 0, 5, 1,
               2, 3, 7, 2, 7, 6, 0, 2, 6, 0, 6, 4, 1, 5, 7, 1, 7, 3};
}

void terrainField(Vec3 size, ShapeDesc& d) {
  const int n = TerrainResolution;
  d.kind = ShapeKind::Heightfield;
  d.columns = d.rows = n + 1;
  d.spacing = size.x / n;
  d.spacingZ = size.z / n;
  d.heights.resize(static_cast<std::size_t>(d.columns) * d.rows);
  for (int j = 0; j <= n; ++j) {
    for (int i = 0; i <= n; ++i) {
      // Rows run along z. A terrainHeight of 0.25 with size.y 8 is stored as -2.
      d.heights[static_cast<std::size_t>(j) * d.columns + i] =
          (-0.5f + terrainHeight(float(i) / n, float(j) / n)) * size.y;
    }
  }
  // Moves the centre to the corner of the first sample; y stays, as the heights already include
  // the half-size drop.
  d.center += Vec3(-0.5f * size.x, 0.0f, -0.5f * size.z);
}

}  // namespace

std::vector<Vec3> primitivePoints(const std::string& mesh, Vec3 size) {
  ShapeDesc d;
  if (!primitiveShape(mesh, size, Vec3(0.0f), true, d)) return {};
  // A convex box is described without going through boxMesh, so its corners are added here.
  if (d.kind == ShapeKind::Box) {
    boxMesh(size, d);
  }
  return d.points;
}

bool primitiveShape(const std::string& mesh, Vec3 size, Vec3 center, bool convex, ShapeDesc& out) {
  // Built aside, so out is left untouched when the name is unknown.
  ShapeDesc d;
  d.center = center;
  if (mesh == "box") {
    if (convex) {
      d = ShapeDesc::box(size, center);
    } else {
      d.kind = ShapeKind::TriangleMesh;
      boxMesh(size, d);
    }
  } else if (mesh == "cylinder" || mesh == "sphere" || mesh == "capsule") {
    d.kind = convex ? ShapeKind::ConvexHull : ShapeKind::TriangleMesh;
    latheMesh(latheOf(mesh, size), size, d);
  } else if (mesh == "plane") {
    d.kind = convex ? ShapeKind::ConvexHull : ShapeKind::TriangleMesh;
    d.points = {Vec3(-0.5f, 0, -0.5f) * size, Vec3(-0.5f, 0, 0.5f) * size, Vec3(0.5f, 0, 0.5f) * size,
                Vec3(0.5f, 0, -0.5f) * size};
    d.indices = {0, 1, 2, 0, 2, 3};
  } else if (mesh == "heightfield") {
    if (convex) {
      d.kind = ShapeKind::ConvexHull;
      const int n = HullTerrainSamples;
      for (int j = 0; j <= n; ++j) {
        for (int i = 0; i <= n; ++i) {
          const float u = float(i) / n, v = float(j) / n;
          d.points.push_back(Vec3(u - 0.5f, -0.5f + terrainHeight(u, v), v - 0.5f) * size);
          d.points.push_back(Vec3(u - 0.5f, -0.5f, v - 0.5f) * size);
        }
      }
    } else {
      terrainField(size, d);
    }
  } else {
    return false;
  }
  // latheMesh and the plane fill in triangles either way; a hull needs only the points.
  if (d.kind == ShapeKind::ConvexHull) d.indices.clear();
  out = std::move(d);
  return true;
}

}  // namespace physics

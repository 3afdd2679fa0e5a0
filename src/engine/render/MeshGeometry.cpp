/*
 * Builds vertex and index lists for the unit primitives in plain memory, with no GL calls. Sphere,
 * capsule and cylinder share one path: each describes a half outline that a helper sweeps around
 * Y, and the cylinder then appends two caps to the same lists. Box, plane and heightfield place
 * their own vertices and, like the sweep, pass four indices at a time to the quad helper, so the
 * winding depends on the order in which those corners are passed. A separate lookup turns a
 * shape's name into its enum value.
 */
#include "engine/render/MeshGeometry.h"

#include "engine/terrain/TerrainHeight.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr float kPi = 3.14159265358979f;

// Adds the two triangles of quad a-b-c-d given in clockwise order seen from outside.
void quad(MeshGeometry& g, uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
  g.indices.insert(g.indices.end(), {a, b, c, a, c, d});
}

// A surface of revolution around Y from a profile of (radius, height) points, top to bottom.
MeshGeometry lathe(const std::vector<Vec2>& profile, const std::vector<Vec2>& normals, int segments) {
  // Needs at least two profile points and one segment, because profile.size() - 1 and segments are
  // both divisors below.
  MeshGeometry g;
  // Each ring has segments + 1 vertices: the last repeats the first position but carries u = 1
  // instead of 0, so the texture does not run backwards across the seam.
  for (size_t r = 0; r < profile.size(); ++r)
    for (int s = 0; s <= segments; ++s) {
      const float a = 2.0f * kPi * s / segments;
      const float c = std::cos(a), sn = std::sin(a);
      g.vertices.push_back({Vec3(profile[r].x * c, profile[r].y, profile[r].x * sn),
                            glm::normalize(Vec3(normals[r].x * c, normals[r].y, normals[r].x * sn) + Vec3(1e-9f)),
                            Vec2(float(s) / segments, float(r) / (profile.size() - 1))});
    }
  const uint32_t row = uint32_t(segments + 1);
  for (uint32_t r = 0; r + 1 < profile.size(); ++r)
    for (uint32_t s = 0; s < uint32_t(segments); ++s) {
      // With 24 segments a row is 25 long, so r = 1, s = 3 gives a = 28, b = 29, c = 54, d = 53.
      const uint32_t a = r * row + s, b = a + 1, c = a + row + 1, d = a + row;
      quad(g, a, b, c, d);
    }
  return g;
}

// A flat disc cap at height y facing up (+1) or down (-1).
void disc(MeshGeometry& g, float y, float facing, int segments) {
  // Taken before anything is added, so the cap's indices start after whatever g already holds:
  // behind a 24-segment cylinder's 50 side vertices the centre is 50 and the rim 51 to 75.
  const uint32_t centre = uint32_t(g.vertices.size());
  g.vertices.push_back({Vec3(0, y, 0), Vec3(0, facing, 0), Vec2(0.5f)});
  for (int s = 0; s <= segments; ++s) {
    const float a = 2.0f * kPi * s / segments;
    g.vertices.push_back({Vec3(0.5f * std::cos(a), y, 0.5f * std::sin(a)), Vec3(0, facing, 0),
                          Vec2(0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a))});
  }
  for (int s = 0; s < segments; ++s) {
    const uint32_t a = centre + 1 + s, b = a + 1;
    // The angle runs from +X towards +Z, which is counter-clockwise seen from above in a
    // left-handed world, so the upper cap swaps its rim indices.
    if (facing > 0)
      g.indices.insert(g.indices.end(), {centre, b, a});
    else
      g.indices.insert(g.indices.end(), {centre, a, b});
  }
}

}  // namespace

MeshGeometry MeshGeometry::box() {
  MeshGeometry g;
  const Vec3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
  // Each face gets four vertices of its own, 24 in all, since a shared corner could not carry
  // three different normals. For the Y faces the cross product with up is zero and cannot be
  // normalised, hence the fixed X axis.
  for (const Vec3& n : normals) {
    // Two axes spanning the face, chosen so that u x v points along -n (clockwise from outside).
    const Vec3 u = std::abs(n.y) > 0.5f ? Vec3(1, 0, 0) : glm::normalize(glm::cross(Vec3(0, 1, 0), n));
    const Vec3 v = glm::cross(u, n);
    const uint32_t base = uint32_t(g.vertices.size());
    const Vec2 corners[4] = {{-1, -1}, {-1, 1}, {1, 1}, {1, -1}};
    // For n = (1, 0, 0), u is (0, 0, -1) and v is (0, -1, 0), so corner (-1, -1) lands at (0.5,
    // 0.5, 0.5) with uv (0, 0).
    for (const Vec2& c : corners) g.vertices.push_back({0.5f * (n + c.x * u + c.y * v), n, 0.5f * (c + Vec2(1))});
    quad(g, base, base + 1, base + 2, base + 3);
  }
  return g;
}

MeshGeometry MeshGeometry::cylinder(int segments) {
  // The side normals are horizontal, and the caps bring their own rim vertices with vertical
  // normals, which keeps the edge hard.
  MeshGeometry g = lathe({{0.5f, 0.5f}, {0.5f, -0.5f}}, {{1, 0}, {1, 0}}, segments);
  disc(g, 0.5f, 1, segments);
  disc(g, -0.5f, -1, segments);
  return g;
}

MeshGeometry MeshGeometry::sphere(int rings, int segments) {
  std::vector<Vec2> profile, normals;
  for (int r = 0; r <= rings; ++r) {
    const float a = kPi * r / rings;  // 0 at the top
    profile.push_back({0.5f * std::sin(a), 0.5f * std::cos(a)});
    normals.push_back({std::sin(a), std::cos(a)});
  }
  return lathe(profile, normals, segments);
}

MeshGeometry MeshGeometry::capsule(float radius, int rings, int segments) {
  // The lower bound keeps the later division by radius finite; the upper one keeps half from going
  // negative.
  radius = std::clamp(radius, 0.01f, 0.5f);
  const float half = 0.5f - radius;  // half height of the straight part
  std::vector<Vec2> profile, normals;
  for (int r = 0; r <= rings; ++r) {
    const float a = 0.5f * kPi * r / rings;
    profile.push_back({radius * std::sin(a), half + radius * std::cos(a)});
    normals.push_back({std::sin(a), std::cos(a)});
  }
  // Starts at the widest ring again instead of skipping it: the two equal rings, at +half and
  // -half, enclose the straight side. With radius 0.25 they lie at heights 0.25 and -0.25.
  for (int r = 0; r <= rings; ++r) {
    const float a = 0.5f * kPi + 0.5f * kPi * r / rings;
    profile.push_back({radius * std::sin(a), -half + radius * std::cos(a)});
    normals.push_back({std::sin(a), std::cos(a)});
  }
  MeshGeometry g = lathe(profile, normals, segments);
  // The profile is in radius units; stretch it so the widest ring spans the unit box.
  for (MeshVertex& v : g.vertices) {
    v.position.x *= 0.5f / radius;
    v.position.z *= 0.5f / radius;
  }
  return g;
}

MeshGeometry MeshGeometry::plane() {
  MeshGeometry g;
  const Vec3 n(0, 1, 0);
  g.vertices = {{{-0.5f, 0, -0.5f}, n, {0, 0}},
                {{-0.5f, 0, 0.5f}, n, {0, 1}},
                {{0.5f, 0, 0.5f}, n, {1, 1}},
                {{0.5f, 0, -0.5f}, n, {1, 0}}};
  quad(g, 0, 1, 2, 3);
  return g;
}

MeshGeometry MeshGeometry::heightfield(int resolution) {
  MeshGeometry g;
  const int n = std::max(resolution, 1);
  auto height = [](float u, float v) { return -0.5f + terrainHeight(u, v); };
  for (int j = 0; j <= n; ++j)
    for (int i = 0; i <= n; ++i) {
      const float u = float(i) / n, v = float(j) / n, e = 1.0f / n;
      // The slope comes from the neighbours on either side, 2e apart, which is why the normal's Y
      // is 2e. At the borders the clamps keep the samples inside 0...1.
      const float dx = height(std::min(u + e, 1.0f), v) - height(std::max(u - e, 0.0f), v);
      const float dz = height(u, std::min(v + e, 1.0f)) - height(u, std::max(v - e, 0.0f));
      g.vertices.push_back(
          {Vec3(u - 0.5f, height(u, v), v - 0.5f), glm::normalize(Vec3(-dx, 2.0f * e, -dz)), Vec2(u, v)});
    }
  const uint32_t row = uint32_t(n + 1);
  for (uint32_t j = 0; j < uint32_t(n); ++j)
    for (uint32_t i = 0; i < uint32_t(n); ++i) {
      const uint32_t a = j * row + i;
      quad(g, a, a + row, a + row + 1, a + 1);
    }
  return g;
}

// The match is exact and case-sensitive; on failure shape keeps its old value, so the caller must
// choose a fallback.
bool meshShapeFromName(const char* name, MeshShape& shape) {
  static const std::pair<const char*, MeshShape> names[] = {
      {"box", MeshShape::Box},         {"cylinder", MeshShape::Cylinder}, {"sphere", MeshShape::Sphere},
      {"capsule", MeshShape::Capsule}, {"plane", MeshShape::Plane},       {"heightfield", MeshShape::Heightfield}};
  for (const auto& [n, s] : names)
    if (std::strcmp(n, name) == 0) {
      shape = s;
      return true;
    }
  return false;
}

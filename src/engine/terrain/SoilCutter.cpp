/*
 * Digs the soil that stands above a cutting edge, in the terrain's own frame. A first pass over
 * the samples near the edge works out how deep each may be cut in this time step; a second lowers
 * them through Heightfield::raise(). The split is needed because the scaling to the bucket's room
 * depends on the total of all bites.
 */
#include "engine/terrain/SoilCutter.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace terrain {

namespace {

struct Bite {
  int i, j;
  float depth;
};

// The edge's height above (x, z) when that point lies within reach of it, else NaN.
float edgeHeightOver(const CutEdge& e, float x, float z) {
  const Vec2 a(e.a.x, e.a.z), ab(e.b.x - e.a.x, e.b.z - e.a.z), p(x, z);
  const float len2 = glm::dot(ab, ab);
  // Picks the nearest point of the edge as seen from above; an edge with no length acts as the
  // single point a.
  const float t = len2 > 1e-12f ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
  if (glm::distance(p, a + ab * t) > e.reach) return NAN;
  return e.a.y + (e.b.y - e.a.y) * t;
}

bool allFiniteEdge(const CutEdge& e) {
  // One NaN or infinity makes the whole sum non-finite, so a single test covers the seven values.
  return std::isfinite(e.a.x + e.a.y + e.a.z + e.b.x + e.b.y + e.b.z + e.reach) && e.reach > 0.0f;
}

}  // namespace

CutResult SoilCutter::cut(Heightfield& field, const CutEdge& edge, const SoilSettings& soil, float dt, float room) {
  CutResult result;
  if (!(dt > 0.0f) || !std::isfinite(dt) || !(room > 0.0f) || !allFiniteEdge(edge)) return result;
  const float c = field.cellSize();
  const float minX = std::min(edge.a.x, edge.b.x) - edge.reach, maxX = std::max(edge.a.x, edge.b.x) + edge.reach;
  const float minZ = std::min(edge.a.z, edge.b.z) - edge.reach, maxZ = std::max(edge.a.z, edge.b.z) + edge.reach;
  const int i0 = std::max(int(std::ceil(minX / c)), 0), i1 = std::min(int(std::floor(maxX / c)), field.columns() - 1);
  const int j0 = std::max(int(std::ceil(minZ / c)), 0), j1 = std::min(int(std::floor(maxZ / c)), field.rows() - 1);
  std::vector<Bite> bites;
  float wanted = 0.0f, granted = 0.0f;
  for (int j = j0; j <= j1; ++j)
    for (int i = i0; i <= i1; ++i) {
      const float edgeY = edgeHeightOver(edge, i * c, j * c);
      const float h = field.height(i, j);
      // Written this way round so that the NaN for a sample out of reach is skipped too.
      if (!(h > edgeY)) continue;
      const float below = std::max(field.original(i, j) - h, 0.0f);
      // Soil hardens with the depth already cut: resistance 1 and deepening 2 at 0.5 m below the
      // original give 2. The 0.05 floor keeps the division below from meeting zero.
      const float hardness = std::max(soil.resistance, 0.05f) * (1.0f + std::max(soil.deepening, 0.0f) * below);
      const float depth = std::min(h - edgeY, soil.rate * dt / hardness);
      wanted += h - edgeY;
      granted += depth;
      bites.push_back({i, j, depth});
    }
  if (bites.empty()) return result;
  // Scaled down alike when the bucket cannot take it all.
  const float volume = granted * field.cellArea();
  const float share = volume > room ? room / volume : 1.0f;
  for (const Bite& b : bites) field.raise(b.i, b.j, -b.depth * share, false);
  result.volume = volume * share;
  // The part of the wanted depth left standing, through hardness or lack of room: 0.10 wanted,
  // 0.04 granted and a share of 0.5 give 0.8.
  result.refused = wanted > 0.0f ? 1.0f - granted * share / wanted : 0.0f;
  return result;
}

}  // namespace terrain

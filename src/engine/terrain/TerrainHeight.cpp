/*
 * Adds three layers of value noise, each finer and weaker than the last, into one height that
 * depends on u and v alone. The weights sum to 1, which keeps the hills within range.
 */
#include "engine/terrain/TerrainHeight.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {
// Value noise on a unit grid, smoothly interpolated.
float smoothNoise(float x, float y) {
  auto hash = [](int i, int j) {
    uint32_t h = uint32_t(i) * 374761393u + uint32_t(j) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return float(h ^ (h >> 16)) / 4294967295.0f;
  };
  const int ix = int(std::floor(x)), iy = int(std::floor(y));
  const float fx = x - ix, fy = y - iy;
  // These weights have zero slope at 0 and 1, so neighbouring cells join without a crease.
  const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
  const float a = hash(ix, iy), b = hash(ix + 1, iy), c = hash(ix, iy + 1), d = hash(ix + 1, iy + 1);
  return a + (b - a) * sx + (c - a) * sy + (a - b - c + d) * sx * sy;
}
}  // namespace

float terrainHeight(float u, float v) {
  const float h =
      0.6f * smoothNoise(u * 4, v * 4) + 0.3f * smoothNoise(u * 9, v * 9) + 0.1f * smoothNoise(u * 23, v * 23);
  return std::clamp(h, 0.0f, 1.0f);
}

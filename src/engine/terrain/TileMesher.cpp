/*
 * Turns one tile into vertices and triangles. The tile number gives a span of samples, a levelness
 * test picks the step between them, and the chosen rows and columns form a grid that is then
 * indexed. Nothing is kept between calls except the storage of the caller's mesh.
 */
#include "engine/terrain/TileMesher.h"

#include <algorithm>

namespace terrain {

namespace {

struct Span {
  int i0, j0, i1, j1;  // samples, inclusive
};

Span spanOf(const Heightfield& field, int tile) {
  const int n = Heightfield::TileCells;
  const int i0 = (tile % field.tilesX()) * n, j0 = (tile / field.tilesX()) * n;
  // The far edge is inclusive, so neighbouring tiles share their border samples; the last tiles
  // stop at the field's edge.
  return {i0, j0, std::min(i0 + n, field.columns() - 1), std::min(j0 + n, field.rows() - 1)};
}

// The samples a mesh of `step` uses along one side: every step-th, and always the last.
std::vector<int> samples(int first, int last, int step) {
  std::vector<int> out;
  for (int k = first; k < last; k += step) out.push_back(k);
  out.push_back(last);
  return out;
}

}  // namespace

// Heights are compared exactly, and a change on a shared border makes the tiles on both sides
// detailed.
bool TileMesher::level(const Heightfield& field, int tile) {
  const Span s = spanOf(field, tile);
  const float h = field.height(s.i0, s.j0);
  for (int j = s.j0; j <= s.j1; ++j)
    for (int i = s.i0; i <= s.i1; ++i)
      if (field.height(i, j) != h || field.fresh(i, j) != 0.0f) return false;
  return true;
}

void TileMesher::build(const Heightfield& field, int tile, TileMesh& out) {
  const Span s = spanOf(field, tile);
  const int step = level(field, tile) ? Heightfield::TileCells : 1;
  const std::vector<int> is = samples(s.i0, s.i1, step), js = samples(s.j0, s.j1, step);
  const float c = field.cellSize();
  const int last = field.columns() - 1, lastRow = field.rows() - 1;
  out.vertices.clear();
  out.indices.clear();
  for (int j : js)
    for (int i : is) {
      // Neighbours are clamped to the field, not the tile, so border normals agree between tiles.
      const float dx = field.height(std::min(i + 1, last), j) - field.height(std::max(i - 1, 0), j);
      const float dz = field.height(i, std::min(j + 1, lastRow)) - field.height(i, std::max(j - 1, 0));
      out.vertices.push_back({Vec3(i * c, field.height(i, j), j * c), glm::normalize(Vec3(-dx, 2.0f * c, -dz)),
                              Vec2(field.fresh(i, j), 0.0f)});
    }
  const std::uint32_t row = std::uint32_t(is.size());
  for (std::uint32_t j = 0; j + 1 < std::uint32_t(js.size()); ++j)
    for (std::uint32_t i = 0; i + 1 < row; ++i) {
      const std::uint32_t a = j * row + i;
      // With two samples per row, the cell at 0 gives 0, 2, 3 and 0, 3, 1.
      out.indices.insert(out.indices.end(), {a, a + row, a + row + 1, a, a + row + 1, a + 1});
    }
}

}  // namespace terrain

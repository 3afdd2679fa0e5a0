#include "engine/terrain/TileMesher.h"

#include <algorithm>

namespace terrain {

void TileMesher::build(const Heightfield& field, int tile, TileMesh& out) {
  const int n = Heightfield::TileCells;
  const int i0 = (tile % field.tilesX()) * n, j0 = (tile / field.tilesX()) * n;
  const int i1 = std::min(i0 + n, field.columns() - 1), j1 = std::min(j0 + n, field.rows() - 1);
  const float c = field.cellSize();
  const int last = field.columns() - 1, lastRow = field.rows() - 1;
  out.vertices.clear();
  out.indices.clear();
  for (int j = j0; j <= j1; ++j)
    for (int i = i0; i <= i1; ++i) {
      const float dx = field.height(std::min(i + 1, last), j) - field.height(std::max(i - 1, 0), j);
      const float dz = field.height(i, std::min(j + 1, lastRow)) - field.height(i, std::max(j - 1, 0));
      out.vertices.push_back({Vec3(i * c, field.height(i, j), j * c), glm::normalize(Vec3(-dx, 2.0f * c, -dz)),
                              Vec2(field.fresh(i, j), 0.0f)});
    }
  const std::uint32_t row = std::uint32_t(i1 - i0 + 1);
  for (std::uint32_t j = 0; j < std::uint32_t(j1 - j0); ++j)
    for (std::uint32_t i = 0; i + 1 < row; ++i) {
      const std::uint32_t a = j * row + i;
      out.indices.insert(out.indices.end(), {a, a + row, a + row + 1, a, a + row + 1, a + 1});
    }
}

}  // namespace terrain

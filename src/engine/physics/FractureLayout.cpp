#include "engine/physics/FractureLayout.h"

#include <algorithm>
#include <cmath>

namespace physics {

namespace {

// How far a cell of this grid is from a cube: the log of its longest over its shortest side.
float unevenness(Vec3 size, int nx, int ny, int nz) {
  const Vec3 cell = size / Vec3(float(nx), float(ny), float(nz));
  const float lo = std::max(std::min({cell.x, cell.y, cell.z}), 1e-6f);
  const float hi = std::max({cell.x, cell.y, cell.z});
  return std::log(hi / lo);
}

}  // namespace

FractureLayout::FractureLayout(Vec3 size, Vec3 center, int count) {
  count = std::max(count, 1);
  size = glm::max(glm::abs(size), Vec3(1e-3f));
  // Every factorisation nx * ny * nz == count; keep the one with the roundest cells.
  float best = 1e30f;
  for (int x = 1; x <= count; ++x) {
    if (count % x) continue;
    const int rest = count / x;
    for (int y = 1; y <= rest; ++y) {
      if (rest % y) continue;
      const int z = rest / y;
      const float score = unevenness(size, x, y, z);
      if (score < best - 1e-6f) {
        best = score;
        nx_ = x;
        ny_ = y;
        nz_ = z;
      }
    }
  }
  cellSize_ = size / Vec3(float(nx_), float(ny_), float(nz_));
  const Vec3 corner = center - size * 0.5f;
  cells_.resize(static_cast<std::size_t>(count));
  for (int y = 0; y < ny_; ++y) {
    for (int z = 0; z < nz_; ++z) {
      for (int x = 0; x < nx_; ++x) {
        FractureCell& c = cells_[indexOf(x, y, z)];
        c.x = x;
        c.y = y;
        c.z = z;
        c.center = corner + (Vec3(float(x), float(y), float(z)) + 0.5f) * cellSize_;
      }
    }
  }
}

int FractureLayout::below(int index) const {
  const FractureCell& c = cells_[index];
  return c.y == 0 ? -1 : indexOf(c.x, c.y - 1, c.z);
}

int FractureLayout::above(int index) const {
  const FractureCell& c = cells_[index];
  return c.y + 1 >= ny_ ? -1 : indexOf(c.x, c.y + 1, c.z);
}

}  // namespace physics

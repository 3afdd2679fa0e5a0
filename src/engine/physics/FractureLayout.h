#pragma once
// How a box is cut into a given number of chunks: a grid whose cells are as close to cubes as
// the count allows (60 chunks of a 6 x 3 x 0.5 wall: 10 x 6 x 1), and which chunk rests on
// which.

#include <vector>

#include "platform/Math.h"

namespace physics {

struct FractureCell {
  int x = 0, y = 0, z = 0;  // grid position; y = 0 is the bottom layer
  Vec3 center{0.0f};        // in the box's frame
};

class FractureLayout {
 public:
  // `count` cells (at least 1) filling a box of `size` centred on `center`.
  FractureLayout(Vec3 size, Vec3 center, int count);

  int count() const { return static_cast<int>(cells_.size()); }
  const FractureCell& cell(int index) const { return cells_[index]; }
  Vec3 cellSize() const { return cellSize_; }
  int columns() const { return nx_; }
  int layers() const { return ny_; }
  int depth() const { return nz_; }
  // The cell right under `index`, or -1 on the bottom layer.
  int below(int index) const;
  // The cell right above `index`, or -1 on the top layer.
  int above(int index) const;

 private:
  int indexOf(int x, int y, int z) const { return (y * nz_ + z) * nx_ + x; }

  int nx_ = 1, ny_ = 1, nz_ = 1;
  Vec3 cellSize_{1.0f};
  std::vector<FractureCell> cells_;
};

}  // namespace physics

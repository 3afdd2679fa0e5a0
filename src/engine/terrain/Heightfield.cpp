/*
 * Stores the ground as parallel arrays with one entry per sample, and keeps the bookkeeping that
 * tells others what changed. shape(), raise() and slide() are the ways to alter a height, and each
 * ends in touched(), which widens the bounds, bumps the revision and marks tiles. takeDirtyTiles()
 * hands those marks over and clears them, so a second caller would not see the same change.
 */
#include "engine/terrain/Heightfield.h"

#include <algorithm>
#include <cmath>

namespace terrain {

Heightfield::Heightfield(int columns, int rows, float cellSize, float height)
    : columns_(std::max(columns, 2)),
      rows_(std::max(rows, 2)),
      cell_(cellSize > 0.0f ? cellSize : 0.1f),
      heights_(size_t(columns_) * rows_, height),
      original_(heights_),
      loose_(heights_.size(), 0.0f),
      fresh_(heights_.size(), 0.0f),
      min_(height),
      max_(height),
      tilesX_((columns_ - 2) / TileCells + 1),
      tilesZ_((rows_ - 2) / TileCells + 1),
      dirty_(size_t(tilesX_) * tilesZ_, 1) {}

void Heightfield::shape(int i, int j, float h) {
  if (!contains(i, j) || !std::isfinite(h)) return;
  // Setting both arrays leaves the depth cut at zero here.
  heights_[index(i, j)] = original_[index(i, j)] = h;
  touched(i, j, h);
}

void Heightfield::raise(int i, int j, float dh, bool isLoose) {
  if (!contains(i, j) || !std::isfinite(dh)) return;
  const int k = index(i, j);
  heights_[k] += dh;
  // A cut uses up loose soil first and stops at zero: 0.02 m loose under a 0.05 m cut leaves none.
  loose_[k] = isLoose ? loose_[k] + dh : std::max(loose_[k] + std::min(dh, 0.0f), 0.0f);
  fresh_[k] = 1.0f;
  touched(i, j, heights_[k]);
}

void Heightfield::slide(int a, int b, float dh) {
  // Height and loose depth move by the same amount, so sliding keeps the total volume. The indices
  // are not checked; both must lie in the field.
  dh = std::min(dh, loose_[a]);
  if (dh <= 0.0f) return;
  heights_[a] -= dh;
  loose_[a] -= dh;
  heights_[b] += dh;
  loose_[b] += dh;
  fresh_[b] = 1.0f;
  touched(a % columns_, a / columns_, heights_[a]);
  touched(b % columns_, b / columns_, heights_[b]);
}

float Heightfield::heightAt(float x, float z) const {
  const float fx = std::clamp(x / cell_, 0.0f, float(columns_ - 1));
  const float fz = std::clamp(z / cell_, 0.0f, float(rows_ - 1));
  // Keeps i + 1 and j + 1 inside at the far edge: with 201 columns, fx = 200 gives i = 199 and u =
  // 1.
  const int i = std::min(int(fx), columns_ - 2), j = std::min(int(fz), rows_ - 2);
  const float u = fx - i, v = fz - j;
  // The same split as the mesh and the collider: along the diagonal from (i, j) to (i+1, j+1).
  const float h00 = height(i, j), h11 = height(i + 1, j + 1);
  // With corners 1 at (i, j), 2 at (i+1, j) and 3 at (i+1, j+1), u = 0.5 and v = 0.25 give 1 + 0.5
  // + 0.25 = 1.75.
  if (u >= v) return h00 + (height(i + 1, j) - h00) * u + (h11 - height(i + 1, j)) * v;
  return h00 + (height(i, j + 1) - h00) * v + (h11 - height(i, j + 1)) * u;
}

double Heightfield::volume() const {
  double sum = 0.0;
  for (float h : heights_) sum += h;
  return sum * cellArea();
}

std::vector<int> Heightfield::takeDirtyTiles() {
  std::vector<int> out;
  for (int t = 0; t < int(dirty_.size()); ++t)
    if (dirty_[t]) out.push_back(t);
  std::fill(dirty_.begin(), dirty_.end(), 0);
  return out;
}

void Heightfield::touched(int i, int j, float h) {
  min_ = std::min(min_, h);
  max_ = std::max(max_, h);
  ++revision_;
  // A sample's normal reaches one cell further: mark every tile within one cell of it.
  const int last = TileCells;
  for (int dj = -1; dj <= 1; ++dj)
    for (int di = -1; di <= 1; ++di) {
      // There is one cell fewer than samples per side, so the last sample is counted to the last
      // cell.
      const int ci = std::clamp(i + di, 0, columns_ - 2), cj = std::clamp(j + dj, 0, rows_ - 2);
      dirty_[size_t(std::min(cj / last, tilesZ_ - 1)) * tilesX_ + std::min(ci / last, tilesX_ - 1)] = 1;
    }
}

}  // namespace terrain

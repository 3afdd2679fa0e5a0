/*
 * Holds one inclusive rectangle of active samples between calls. A drop raises a cone of loose
 * soil and adds its surroundings to that rectangle; relaxing then sweeps it pass by pass. Each
 * pass replaces the rectangle with a border around what moved, until nothing moves or the passes
 * run out. Slides change the field at once, so later pairs in a sweep see earlier ones.
 */
#include "engine/terrain/SoilSettler.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/Math.h"

namespace terrain {

namespace {
constexpr float Still = 1e-5f;  // metres: a slide smaller than this is no movement
}

SoilSettler::SoilSettler(float reposeDegrees) { setReposeDegrees(reposeDegrees); }

void SoilSettler::setReposeDegrees(float degrees) {
  // Clamping would let a NaN through, hence the separate fallback; the range keeps the tangent in
  // pass() positive and finite.
  repose_ = std::isfinite(degrees) ? std::clamp(degrees, 5.0f, 80.0f) : 35.0f;
}

float SoilSettler::drop(Heightfield& field, float x, float z, float volume, float radius) {
  // Written as a negation so that a NaN volume is refused as well.
  if (!(volume > 0.0f) || !std::isfinite(x + z)) return 0.0f;
  const float c = field.cellSize();
  const int ci = int(std::lround(x / c)), cj = int(std::lround(z / c));
  if (!field.contains(ci, cj)) return 0.0f;
  const int r = std::max(int(std::ceil(radius / c)), 1);
  struct Share {
    int i, j;
    float w;
  };
  std::vector<Share> shares;
  float total = 0.0f;
  for (int j = cj - r; j <= cj + r; ++j)
    for (int i = ci - r; i <= ci + r; ++i) {
      if (!field.contains(i, j)) continue;
      // With r = 1 the centre weighs 2, the four sides 1 and the diagonals about 0.59; in wider
      // heaps the far corners fall to zero or below and are skipped.
      const float w = float(r + 1) - std::hypot(float(i - ci), float(j - cj));  // a cone
      if (w <= 0.0f) continue;
      shares.push_back({i, j, w});
      total += w;
    }
  // Dividing by the weights actually kept places the whole volume even where the field's edge cuts
  // the heap. The centre is on the field, so the total is above zero.
  const float perWeight = volume / (total * field.cellArea());
  for (const Share& s : shares) field.raise(s.i, s.j, s.w * perWeight, true);
  // The extra ring matters because pass() compares a sample only with its right and lower
  // neighbours.
  include(field, ci - r - 1, cj - r - 1, ci + r + 1, cj + r + 1);
  return volume;
}

bool SoilSettler::relax(Heightfield& field, int passes) {
  bool moved = false;
  for (int p = 0; p < passes && active(); ++p) moved |= pass(field);
  return moved;
}

void SoilSettler::include(const Heightfield& field, int i0, int j0, int i1, int j1) {
  i0 = std::max(i0, 0);
  j0 = std::max(j0, 0);
  i1 = std::min(i1, field.columns() - 1);
  j1 = std::min(j1, field.rows() - 1);
  if (!active()) {
    // An empty region is replaced, not merged: its 1...0 markers would stretch the union towards
    // the field's corner.
    i0_ = i0, j0_ = j0, i1_ = i1, j1_ = j1;
    return;
  }
  i0_ = std::min(i0_, i0);
  j0_ = std::min(j0_, j0);
  i1_ = std::max(i1_, i1);
  j1_ = std::max(j1_, j1);
}

// One pass; the active region becomes the samples that moved, grown by one.
bool SoilSettler::pass(Heightfield& field) {
  const float limit = std::tan(glm::radians(repose_)) * field.cellSize();
  const int cols = field.columns(), rows = field.rows();
  int mi0 = cols, mj0 = rows, mi1 = -1, mj1 = -1;
  for (int j = j0_; j <= j1_; ++j)
    for (int i = i0_; i <= i1_; ++i) {
      const int k = field.index(i, j);
      const bool right = i + 1 < cols && pair(field, k, k + 1, limit);
      const bool down = j + 1 < rows && pair(field, k, k + cols, limit);
      if (!right && !down) continue;
      mi0 = std::min(mi0, i);
      mj0 = std::min(mj0, j);
      mi1 = std::max(mi1, i + 1);
      mj1 = std::max(mj1, j + 1);
    }
  // Emptied first, so that include() starts a new region instead of growing the old one.
  i0_ = j0_ = 1;
  i1_ = j1_ = 0;
  if (mi1 < 0) return false;
  include(field, mi0 - 1, mj0 - 1, mi1 + 1, mj1 + 1);
  return true;
}

// Slides loose soil from the higher of two neighbours down to the lower, half the excess
// slope at a time so that a heap spreads evenly instead of in steps.
bool SoilSettler::pair(Heightfield& field, int a, int b, float limit) {
  const float* h = field.heights();
  const float d = h[a] - h[b];
  if (std::abs(d) <= limit + Still) return false;
  const int from = d > 0.0f ? a : b, to = d > 0.0f ? b : a;
  const int cols = field.columns();
  const float have = field.loose(from % cols, from / cols);
  // With a limit of 0.2 and a difference of 0.5, 0.15 slides. The cap at the loose depth leaves
  // firm ground standing, however steep.
  const float dh = std::min((std::abs(d) - limit) * 0.5f, have);
  if (dh <= Still) return false;
  field.slide(from, to, dh);
  return true;
}

}  // namespace terrain

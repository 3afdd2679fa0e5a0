#pragma once
// A grid of ground heights, `columns` x `rows` samples `cellSize` metres apart (x fastest), in
// the terrain's own frame: sample (i, j) stands at (i * cellSize, height, j * cellSize). The
// samples never move in memory, so the physics reads the array in place.
//
// Beside the height each sample keeps its original height (how deep it was cut), its loose
// soil (what was deposited and may still slide) and how fresh its surface is (0 untouched,
// 1 just cut or dumped), which the renderer shows darker. Samples are grouped into tiles of
// TileCells x TileCells cells; a change marks the tiles that draw the sample.

#include <cstdint>
#include <vector>

namespace terrain {

class Heightfield {
 public:
  static constexpr int TileCells = 64;

  // At least 2 x 2 samples; a flat field at `height`.
  Heightfield(int columns, int rows, float cellSize, float height = 0.0f);

  int columns() const { return columns_; }
  int rows() const { return rows_; }
  float cellSize() const { return cell_; }
  float cellArea() const { return cell_ * cell_; }
  bool contains(int i, int j) const { return i >= 0 && j >= 0 && i < columns_ && j < rows_; }
  int index(int i, int j) const { return j * columns_ + i; }

  // --- Samples ----------------------------------------------------------------------------
  const float* heights() const { return heights_.data(); }
  float height(int i, int j) const { return heights_[index(i, j)]; }
  float original(int i, int j) const { return original_[index(i, j)]; }
  float loose(int i, int j) const { return loose_[index(i, j)]; }
  float fresh(int i, int j) const { return fresh_[index(i, j)]; }
  // Sets a height as the untouched ground (scene set-up, not digging).
  void shape(int i, int j, float h);
  // Moves a sample by `dh` metres: cut soil (dh < 0) or loose soil added (dh > 0, `isLoose`).
  void raise(int i, int j, float dh, bool isLoose);
  // Loose soil sliding from sample a to its neighbour b (at most a's loose depth).
  void slide(int a, int b, float dh);

  // Height at a point of the terrain's frame, between samples; clamped to the field's edge.
  float heightAt(float x, float z) const;
  // Sum of heights times the cell area: the soil above zero, m^3.
  double volume() const;

  // --- Bounds (never shrink) ---------------------------------------------------------------
  float minHeight() const { return min_; }
  float maxHeight() const { return max_; }

  // --- Tiles ------------------------------------------------------------------------------
  int tilesX() const { return tilesX_; }
  int tilesZ() const { return tilesZ_; }
  // Tiles changed since the last call, by index (tz * tilesX + tx), in ascending order.
  std::vector<int> takeDirtyTiles();
  // How often the field changed: renderers and colliders compare it to what they saw.
  std::uint64_t revision() const { return revision_; }

 private:
  void touched(int i, int j, float h);

  int columns_, rows_;
  float cell_;
  std::vector<float> heights_, original_, loose_, fresh_;
  float min_, max_;
  int tilesX_, tilesZ_;
  std::vector<std::uint8_t> dirty_;
  std::uint64_t revision_ = 0;
};

}  // namespace terrain

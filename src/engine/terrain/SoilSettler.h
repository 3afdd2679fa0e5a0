#pragma once
// Loose soil: dropped on the ground in a small heap, then slid downhill until no slope of
// loose soil is steeper than the angle of repose. Each pass walks only the active region (the
// samples touched lately, grown by one where soil moved), always in the same order, so the
// same drops give the same heights.

#include "engine/terrain/Heightfield.h"

namespace terrain {

class SoilSettler {
 public:
  explicit SoilSettler(float reposeDegrees = 35.0f);

  float reposeDegrees() const { return repose_; }
  void setReposeDegrees(float degrees);

  // Adds `volume` m^3 of loose soil in a heap of `radius` metres around (x, z), terrain frame.
  // Returns the volume placed: all of it, unless the point is off the field (then nothing).
  float drop(Heightfield& field, float x, float z, float volume, float radius = 0.25f);
  // Up to `passes` relaxation passes over the active region; true while soil still moves.
  bool relax(Heightfield& field, int passes);
  bool active() const { return i0_ <= i1_; }

 private:
  void include(const Heightfield& field, int i0, int j0, int i1, int j1);
  bool pass(Heightfield& field);
  bool pair(Heightfield& field, int a, int b, float limit);

  float repose_;
  int i0_ = 1, j0_ = 1, i1_ = 0, j1_ = 0;  // active samples, inclusive; empty when i0 > i1
};

}  // namespace terrain

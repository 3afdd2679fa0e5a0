#pragma once
// The cutting edge of a bucket passing through the ground. Every sample within `reach` of the
// edge (a segment, in the terrain's frame) and above it is cut towards the edge, by at most
// `rate` metres per second, slower the harder and the deeper the ground; the total is held to
// the room left in the bucket, and what does not fit stays in the ground.

#include "engine/terrain/Heightfield.h"
#include "platform/Math.h"

namespace terrain {

struct CutEdge {
  Vec3 a{0.0f}, b{0.0f};  // the ends of the edge, terrain frame
  float reach = 0.12f;    // metres either side of the edge that it sweeps
};

struct SoilSettings {
  float rate = 0.6f;        // metres per second a sample is cut in soft ground at the surface
  float resistance = 1.0f;  // 1 soft soil; 2 cuts half as fast
  float deepening = 1.0f;   // each metre below the original ground adds this much resistance
};

struct CutResult {
  float volume = 0.0f;   // m^3 taken out of the ground
  float refused = 0.0f;  // 0...1: the share the edge met but could not cut this step
};

class SoilCutter {
 public:
  static CutResult cut(Heightfield& field, const CutEdge& edge, const SoilSettings& soil, float dt, float room);
};

}  // namespace terrain

#pragma once
// The triangles of one tile of a heightfield, in the terrain's frame: one vertex per sample,
// a normal from the neighbouring heights, and the sample's freshness for the soil colour.
// Triangles wind clockwise seen from above and split each cell from (i, j) to (i+1, j+1), as
// the collider does. A tile that is level and untouched all over is two triangles: the same
// surface at the cost of a plane, and no gap, since its neighbours' edge vertices lie on it.

#include <cstdint>
#include <vector>

#include "engine/terrain/Heightfield.h"
#include "platform/Math.h"

namespace terrain {

struct TileVertex {
  Vec3 position;
  Vec3 normal;
  Vec2 shade;  // x: freshness 0...1
};

struct TileMesh {
  std::vector<TileVertex> vertices;
  std::vector<std::uint32_t> indices;
};

class TileMesher {
 public:
  // Tile `tile` (tz * tilesX + tx) into `out`, reusing its storage.
  static void build(const Heightfield& field, int tile, TileMesh& out);
  // True when every sample of the tile has one height and none is fresh.
  static bool level(const Heightfield& field, int tile);
};

}  // namespace terrain

// Tiles are meshed where the ground is: level untouched tiles as two triangles, touched ones
// a vertex per sample, and only the tiles a change reaches are marked for re-meshing.
#include <gtest/gtest.h>

#include "engine/terrain/Heightfield.h"
#include "engine/terrain/TileMesher.h"

namespace {

using terrain::Heightfield;
using terrain::TileMesh;
using terrain::TileMesher;

TEST(TileMesher, LevelTilesAreTwoTrianglesAndTouchedTilesFollowEverySample) {
  constexpr int N = Heightfield::TileCells;
  Heightfield field(2 * N + 1, 2 * N + 1, 0.1f);  // 2 x 2 tiles
  ASSERT_EQ(field.takeDirtyTiles(), (std::vector<int>{0, 1, 2, 3}));
  TileMesh mesh;
  TileMesher::build(field, 0, mesh);
  EXPECT_EQ(mesh.vertices.size(), 4u);
  EXPECT_EQ(mesh.indices.size(), 6u);

  field.raise(10, 10, -0.2f, false);  // inside tile 0, away from its edges
  EXPECT_EQ(field.takeDirtyTiles(), (std::vector<int>{0}));
  TileMesher::build(field, 0, mesh);
  EXPECT_EQ(mesh.vertices.size(), size_t((N + 1) * (N + 1)));
  EXPECT_EQ(mesh.indices.size(), size_t(N * N * 6));
  const terrain::TileVertex& cut = mesh.vertices[10 * (N + 1) + 10];
  EXPECT_FLOAT_EQ(cut.position.y, -0.2f);
  EXPECT_FLOAT_EQ(cut.shade.x, 1.0f) << "fresh";
  EXPECT_FLOAT_EQ(mesh.vertices[0].shade.x, 0.0f);
  EXPECT_GT(mesh.vertices[10 * (N + 1) + 9].normal.x, 0.1f) << "the wall left of the cut faces into it";

  field.raise(N, N + 8, 0.1f, true);  // on the edge between tiles 2 and 3
  EXPECT_EQ(field.takeDirtyTiles(), (std::vector<int>{2, 3}));
  TileMesher::build(field, 1, mesh);
  EXPECT_EQ(mesh.vertices.size(), 4u) << "untouched";
}

}  // namespace

// The physics ground is the ground the renderer draws.
#include <gtest/gtest.h>

#include "engine/physics/PrimitiveShapes.h"
#include "engine/render/MeshGeometry.h"

TEST(TerrainParity, PhysicsAndRendererShareTheRollingGround) {
  for (int j = 0; j <= 40; ++j) {
    for (int i = 0; i <= 40; ++i) {
      const float u = i / 40.0f, v = j / 40.0f;
      ASSERT_EQ(physics::terrainHeight(u, v), terrainHeight(u, v)) << u << ", " << v;
    }
  }
}

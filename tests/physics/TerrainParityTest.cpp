// The physics ground is the ground the renderer draws: a ray dropped onto a heightfield
// collider lands at the shared terrain height, and the drawn mesh has its vertices there too.
#include <gtest/gtest.h>

#include "PhysicsGame.h"
#include "engine/render/MeshGeometry.h"
#include "engine/terrain/TerrainHeight.h"
#include "platform/Physics.h"

TEST(TerrainParity, PhysicsAndRendererShareTheRollingGround) {
  const Vec3 size(64, 6, 64);  // metres; heights run from -3 to +3 around the object
  PhysicsGame g;
  g.game.loadJson(R"({"name":"T","objects":[{"name":"Hills","components":[
      {"type":"MeshRenderer","mesh":"heightfield","size":[64,6,64]},
      {"type":"MeshCollider"}]}]})");
  g.frames(1);
  for (int j = 2; j <= 38; j += 6) {
    for (int i = 2; i <= 38; i += 6) {
      const float u = i / 40.0f, v = j / 40.0f;
      const float expected = (-0.5f + terrainHeight(u, v)) * size.y;
      Physics::RaycastHit hit;
      ASSERT_TRUE(Physics::raycast(Vec3((u - 0.5f) * size.x, 10, (v - 0.5f) * size.z), Vec3(0, -1, 0), hit));
      EXPECT_NEAR(hit.point.y, expected, 0.25f) << u << ", " << v;
    }
  }
  const MeshGeometry drawn = MeshGeometry::heightfield(40);
  EXPECT_FLOAT_EQ(drawn.vertices[0].position.y, -0.5f + terrainHeight(0, 0));
}

// The physics meets the terrain where it is drawn: rays and bodies follow cuts and piles,
// also when a pit goes deeper than the bounds the shape was built with.
#include <gtest/gtest.h>

#include "TerrainGame.h"
#include "platform/DeformableTerrain.h"
#include "platform/Physics.h"

namespace {

// Cuts a square pit `depth` deep around (x, z), edge pass after edge pass.
void pit(DeformableTerrain& ground, float x, float z, float half, float depth) {
  ground.cutRate = 50.0f;
  for (int pass = 0; pass < 6; ++pass)
    for (float dz = -half; dz <= half; dz += 0.1f)
      ground.cut({x - half, -depth, z + dz}, {x + half, -depth, z + dz}, 0.06f, 0.02f, 100.0f);
  ASSERT_NEAR(ground.heightAt(x, z), -depth, 1e-4f);
}

TEST(TerrainCollider, ABodyRestsOnTheGroundAndDropsIntoAPitDugUnderIt) {
  TerrainGame g("terrain/ramp.json");
  g.game.seconds(2.0);
  SceneObject& crate = g.object("/Crate");
  EXPECT_NEAR(crate.position().y, 0.2f, 0.03f);
  // Deeper than the room the shape was built with: the bounds are widened.
  pit(g.component<DeformableTerrain>("/Terrain"), 0.0f, 0.0f, 0.8f, 1.6f);
  g.game.seconds(3.0);
  EXPECT_NEAR(crate.position().y, -1.4f, 0.05f);
}

TEST(TerrainCollider, RaysHitThePileWhereTheTerrainSaysItIs) {
  TerrainGame g("terrain/ramp.json");
  auto& ground = g.component<DeformableTerrain>("/Terrain");
  ground.carriedVolume = 0.6f;  // as if a bucket held it
  ASSERT_FLOAT_EQ(ground.deposit({2.0f, 1.0f, 2.0f}, 0.6f), 0.6f);
  g.game.seconds(2.0);
  EXPECT_GT(ground.heightAt(2.0f, 2.0f), 0.3f);
  for (float x : {1.43f, 1.81f, 2.0f, 2.27f, 2.66f}) {
    for (float z : {1.5f, 1.96f, 2.33f}) {
      Physics::RaycastHit hit;
      ASSERT_TRUE(Physics::raycast({x, 5.0f, z}, {0, -1, 0}, hit)) << x << ", " << z;
      EXPECT_NEAR(hit.point.y, ground.heightAt(x, z), 2e-3f) << x << ", " << z;
    }
  }
}

}  // namespace

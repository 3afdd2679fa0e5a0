// A bucket working a scene with two fields side by side (as the game's dig sites have one
// patch each): it cuts the field under its lip, gives the soil back only to the field it came
// from, and pours when tipped even onto a heap that reaches its lip.
#include <gtest/gtest.h>

#include "TerrainGame.h"
#include "engine/terrain/Heightfield.h"
#include "platform/DeformableTerrain.h"
#include "sandbox/SoilBucket.h"

namespace {

constexpr float Step = 0.02f;

struct TwoFields {
  TerrainGame g{"terrain/two_fields.json"};
  DeformableTerrain& west = g.component<DeformableTerrain>("/Terrain/West");
  DeformableTerrain& east = g.component<DeformableTerrain>("/Terrain/East");
  SoilBucket& bucket = g.component<SoilBucket>("/Bucket");

  // Turns the bucket to `euler` and puts the middle of its edge at `lip`, for `seconds`.
  void hold(Vec3 lip, Vec3 euler, float seconds) {
    SceneObject& b = bucket.object();
    b.setEulerAngles(euler);
    const Vec3 edge = b.transformPoint((bucket.edgeA + bucket.edgeB) * 0.5f) - b.position();
    b.setPosition(lip - edge);
    g.game.seconds(seconds, Step);
  }
  // Level, the edge 0.2 m into the ground at x, dragged 1 m along z.
  void dig(float x) {
    for (float z = 1.0f; z <= 2.0f; z += 0.02f) hold({x, -0.2f, z}, {0, 0, 0}, Step);
  }
};

constexpr Vec3 Level{0, 0, 0}, Tipped{80, 0, 0};

TEST(SoilFields, TheBucketCutsTheFieldUnderItsLipAndGivesTheSoilBackOnlyToIt) {
  TwoFields f;
  f.dig(1.5f);
  const float load = f.bucket.load;
  EXPECT_GT(load, 0.1f);
  EXPECT_NEAR(f.west.dugVolume, load, 1e-5f);

  // Into the other field with the first one's soil: nothing is cut there...
  f.dig(5.5f);
  EXPECT_FLOAT_EQ(f.east.dugVolume, 0.0f);
  EXPECT_FLOAT_EQ(f.bucket.load, load);
  // ... nor dumped: tipped over it, and over the gap, the soil stays in the bucket.
  f.hold({5.5f, 0.5f, 1.5f}, Tipped, 2.0f);
  f.hold({3.5f, 0.5f, 1.5f}, Tipped, 2.0f);
  EXPECT_FLOAT_EQ(f.bucket.load, load);
  EXPECT_FLOAT_EQ(f.east.dumpedVolume, 0.0f);
  EXPECT_DOUBLE_EQ(f.east.field()->volume(), 0.0);

  // Back over its own field it pours out, and each field counts only its own soil.
  f.hold({1.5f, 0.5f, 2.5f}, Tipped, 3.0f);
  EXPECT_NEAR(f.bucket.load, 0.0f, 1e-5f);
  EXPECT_NEAR(f.west.dumpedVolume, f.west.dugVolume, 1e-5f);
  EXPECT_NEAR(f.west.carriedVolume, 0.0f, 1e-5f);
  EXPECT_NEAR(f.west.field()->volume(), 0.0, 0.01 * f.west.dugVolume);
  // Emptied, it digs the other field like any.
  f.dig(5.5f);
  EXPECT_GT(f.east.dugVolume, 0.1f);
}

TEST(SoilFields, ATippedBucketPoursEvenOntoAHeapUpToItsLip) {
  TwoFields f;
  f.dig(1.0f);
  const float dug = f.west.dugVolume;
  // Held low: the heap under the lip soon reaches it, and the rest still pours over it.
  f.hold({2.0f, 0.1f, 2.5f}, Tipped, 4.0f);
  EXPECT_NEAR(f.bucket.load, 0.0f, 1e-5f);
  EXPECT_FLOAT_EQ(f.west.dugVolume, dug) << "a tipped bucket does not cut the heap back in";
  EXPECT_GT(f.west.heightAt(2.0f, 2.5f), 0.1f);
  EXPECT_NEAR(f.west.dumpedVolume, dug, 1e-5f);
}

TEST(SoilFields, AFieldTakenAwayTakesItsSoilFromTheBucket) {
  TwoFields f;
  f.dig(1.5f);
  ASSERT_GT(f.bucket.load, 0.1f);
  SceneObject::destroy(f.g.object("/Terrain/West"));
  f.g.game.frames(2, Step);
  EXPECT_FLOAT_EQ(f.bucket.load, 0.0f);
  f.dig(5.5f);  // free to dig the other one
  EXPECT_GT(f.east.dugVolume, 0.1f);
  EXPECT_NEAR(f.bucket.load, f.east.dugVolume, 1e-5f);
}

}  // namespace

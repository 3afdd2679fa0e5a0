// A scripted dig and dump cycle with a bucket moved step by step (as the arm would move it):
// it cuts, fills to its capacity, spills into a bin and on the ground; the soil settles.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "TerrainGame.h"
#include "engine/terrain/Heightfield.h"
#include "platform/DeformableTerrain.h"
#include "sandbox/SoilBin.h"
#include "sandbox/SoilBucket.h"

namespace {

constexpr float Step = 0.02f;

struct DigCycle {
  TerrainGame g{"terrain/dig_site.json"};
  DeformableTerrain& ground = g.component<DeformableTerrain>("/Terrain");
  SoilBucket& bucket = g.component<SoilBucket>("/Bucket");
  SceneObject& tool = g.object("/Bucket");
  Vec3 euler{0.0f};  // kept here: read back, angles come normalised into 0...360

  // Moves the bucket in a straight line over `seconds`, one fixed step per frame.
  void move(Vec3 to, Vec3 toEuler, float seconds) {
    const Vec3 from = tool.position(), fromEuler = euler;
    const int n = std::max(int(seconds / Step), 1);
    for (int k = 1; k <= n; ++k) {
      const float t = float(k) / n;
      tool.setPosition(from + (to - from) * t);
      euler = fromEuler + (toEuler - fromEuler) * t;
      tool.setEulerAngles(euler);
      g.game.frames(1, Step);
    }
  }

  // Into the ground at the edge's depth, dragged along, lifted, tipped over `dump` (where the
  // lip comes to be: tipped 80 degrees it is 0.62 m behind the bucket's origin).
  void digAndDump(float x, float depth, Vec3 lip) {
    const Vec3 dump = lip + Vec3(0.0f, 1.0f, 0.62f);
    move({x, 0.72f - depth, 1.0f}, {0, 0, 0}, 0.5f);
    move({x, 0.72f - depth, 3.5f}, {0, 0, 0}, 4.0f);
    move({x, 0.72f - depth, 3.5f}, {-60, 0, 0}, 0.5f);  // curled: the lip up
    move({x, 1.6f, 3.5f}, {-60, 0, 0}, 0.5f);
    move(dump, {-60, 0, 0}, 1.0f);
    move(dump, {80, 0, 0}, 1.0f);  // tipped: the lip down
    g.game.seconds(2.0, Step);
  }
};

double groundVolume(const DeformableTerrain& t) { return t.field()->volume(); }

std::vector<float> heights(const DeformableTerrain& t) {
  const terrain::Heightfield& f = *t.field();
  return {f.heights(), f.heights() + size_t(f.columns()) * f.rows()};
}

TEST(DigCycle, FillsTheBucketToItsCapacityAndLeavesTheRestInTheGround) {
  DigCycle c;
  c.move({2.5f, 0.52f, 1.0f}, {0, 0, 0}, 0.5f);
  c.move({2.5f, 0.52f, 4.5f}, {0, 0, 0}, 6.0f);  // 0.2 m deep, 3.5 m long, 0.8 m wide: 0.5 m^3
  EXPECT_NEAR(c.bucket.load, 0.25f, 1e-4f);
  EXPECT_NEAR(c.ground.dugVolume, c.bucket.load, 1e-5f);
  EXPECT_NEAR(c.ground.carriedVolume, c.bucket.load, 1e-5f);
  // The cut is where the edge went: a trench below its path, untouched ground beside it.
  EXPECT_LT(c.ground.heightAt(2.5f, 1.5f), -0.15f);
  EXPECT_FLOAT_EQ(c.ground.heightAt(1.0f, 1.5f), 0.0f);
  // What the full bucket met stays in the ground further along.
  EXPECT_GT(c.ground.heightAt(2.5f, 4.3f), -0.01f);
  EXPECT_TRUE(c.g.object("/Bucket/Soil").activeSelf());
  EXPECT_FLOAT_EQ(c.g.object("/Bucket/Soil").localScale().y, 1.0f);
}

TEST(DigCycle, CuttingDeeperTakesLongerAndHarderGroundResists) {
  struct Case {
    float resistance, depth;
  };
  const Case cases[] = {{1.0f, 0.1f}, {1.0f, 0.4f}, {3.0f, 0.1f}};
  float cut[3];
  float resisted[3];
  for (int k = 0; k < 3; ++k) {
    DigCycle c;
    c.ground.resistance = cases[k].resistance;
    c.bucket.capacity = 10.0f;
    c.move({3.0f, 0.72f - cases[k].depth, 2.0f}, {0, 0, 0}, 0.02f);  // plunged in at once
    c.g.game.frames(5, Step);
    cut[k] = c.bucket.load;
    resisted[k] = c.bucket.resisted;
  }
  // In 0.1 s soft ground gives 6 cm; hard ground a third of it.
  EXPECT_GT(cut[1], cut[0] * 0.99f);  // deeper: no more than the rate allows
  EXPECT_LT(cut[1], cut[0] * 1.5f);
  EXPECT_NEAR(cut[2], cut[0] / 3.0f, cut[0] * 0.05f);
  EXPECT_GT(resisted[1], resisted[0]);
  EXPECT_GT(resisted[2], resisted[0]);
}

TEST(DigCycle, ConservesTheVolumeSettlesToReposeAndRepeatsExactly) {
  std::vector<float> first;
  for (int run = 0; run < 2; ++run) {
    DigCycle c;
    c.digAndDump(2.0f, 0.25f, {5.0f, 0.6f, 5.0f});  // into the bin
    c.digAndDump(3.0f, 0.25f, {1.5f, 0.6f, 1.5f});  // on the ground
    c.digAndDump(4.0f, 0.35f, {1.5f, 0.6f, 1.5f});  // a pile grows
    c.g.game.seconds(3.0, Step);

    const DeformableTerrain& t = c.ground;
    const float bin = c.g.component<SoilBin>("/Bin").volume;
    EXPECT_GT(t.dugVolume, 0.6f);
    EXPECT_NEAR(c.bucket.load, 0.0f, 1e-4f);
    EXPECT_GT(bin, 0.2f);
    // What was cut is in the bucket, in the bin or on the ground, to 1%.
    const double onGround = t.dumpedVolume - bin;
    EXPECT_NEAR(-groundVolume(t), t.dugVolume - onGround, 0.01 * t.dugVolume);
    EXPECT_NEAR(t.dugVolume, c.bucket.load + t.dumpedVolume, 0.01 * t.dugVolume);
    EXPECT_NEAR(t.carriedVolume, c.bucket.load, 1e-4f);

    // A pile stands where the soil was dumped, no steeper than the angle of repose.
    EXPECT_GT(t.heightAt(1.5f, 1.5f), 0.1f);
    const terrain::Heightfield& f = *t.field();
    const float limit = std::tan(glm::radians(t.reposeAngle)) * f.cellSize() * 1.01f + 1e-4f;
    int steep = 0;
    for (int j = 0; j < f.rows(); ++j)
      for (int i = 0; i < f.columns(); ++i)
        for (auto [di, dj] : {std::pair{1, 0}, std::pair{0, 1}}) {
          if (!f.contains(i + di, j + dj)) continue;
          const float a = f.height(i, j), b = f.height(i + di, j + dj);
          const bool looseTop = a > b ? f.loose(i, j) > 1e-4f : f.loose(i + di, j + dj) > 1e-4f;
          if (looseTop && std::abs(a - b) > limit) ++steep;
        }
    EXPECT_EQ(steep, 0);

    if (run == 0)
      first = heights(t);
    else
      EXPECT_EQ(heights(t), first) << "the same inputs gave other heights";
  }
}

TEST(DigCycle, AnEdgeOffTheFieldOrWithBadNumbersCutsNothing) {
  DigCycle c;
  EXPECT_FLOAT_EQ(c.ground.cut({-5, -1, -5}, {-4, -1, -5}, 0.1f, Step, 1.0f), 0.0f);
  EXPECT_FLOAT_EQ(c.ground.cut({1, NAN, 1}, {2, -1, 1}, 0.1f, Step, 1.0f), 0.0f);
  EXPECT_FLOAT_EQ(c.ground.cut({1, -1, 1}, {2, -1, 1}, 0.1f, INFINITY, 1.0f), 0.0f);
  EXPECT_FLOAT_EQ(c.ground.cut({1, -1, 1}, {2, -1, 1}, 0.1f, Step, -1.0f), 0.0f);
  EXPECT_FLOAT_EQ(c.ground.deposit({-9, 1, -9}, 0.1f), 0.0f);  // off the field: nothing carried anyway
  EXPECT_FLOAT_EQ(c.ground.dugVolume, 0.0f);
  EXPECT_DOUBLE_EQ(groundVolume(c.ground), 0.0);
}

}  // namespace

// Cutting a box into a given number of chunks.
#include <gtest/gtest.h>

#include "engine/physics/FractureLayout.h"

using physics::FractureLayout;

// The expected grid runs along x, y and z in that order, and its product is the count, as in 10 *
// 6 * 1 = 60.
struct Cut {
  Vec3 size;
  int count;
  int columns, layers, depth;
};

class FractureCut : public ::testing::TestWithParam<Cut> {};

TEST_P(FractureCut, GivesExactlyTheCountInRoundCells) {
  const Cut& c = GetParam();
  FractureLayout layout(c.size, Vec3(0.0f), c.count);
  EXPECT_EQ(layout.count(), c.count);
  EXPECT_EQ(layout.columns(), c.columns);
  EXPECT_EQ(layout.layers(), c.layers);
  EXPECT_EQ(layout.depth(), c.depth);
}

// The first wall gets cells of 0.6 x 0.5 x 0.5, close to cubes. Seven is prime, so it can only be
// cut as one row along the longest side.
INSTANTIATE_TEST_SUITE_P(Walls, FractureCut,
                         ::testing::Values(Cut{{6, 3, 0.5f}, 60, 10, 6, 1}, Cut{{9.5f, 2.5f, 0.5f}, 95, 19, 5, 1},
                                           Cut{{1, 1, 1}, 8, 2, 2, 2}, Cut{{4, 1, 1}, 7, 7, 1, 1},
                                           Cut{{1, 1, 1}, 1, 1, 1, 1}));

TEST(FractureLayout, CellsFillTheBoxAndKnowWhatTheyRestOn) {
  // Centred at y = 1.5, the box stands on 0. Cell 0 is the lower corner: x = -3 + 0.3 = -2.7 and y
  // = 0.5 / 2 = 0.25.
  FractureLayout layout({6, 3, 0.5f}, {0, 1.5f, 0}, 60);
  EXPECT_EQ(layout.cellSize(), Vec3(0.6f, 0.5f, 0.5f));
  EXPECT_NEAR(layout.cell(0).center.x, -2.7f, 1e-5f);
  EXPECT_NEAR(layout.cell(0).center.y, 0.25f, 1e-5f);
  EXPECT_EQ(layout.below(0), -1);
  const int up = layout.above(0);
  ASSERT_GE(up, 0);
  EXPECT_EQ(layout.cell(up).x, 0);
  EXPECT_EQ(layout.cell(up).y, 1);
  EXPECT_EQ(layout.below(up), 0);
}

// Untrusted terrain sizes are bounded: the field never grows past its limits, and says so.
#include <gtest/gtest.h>

#include <string>

#include "engine/terrain/Heightfield.h"
#include "engine/terrain/TerrainComponents.h"
#include "platform/DeformableTerrain.h"
#include "support/TestGame.h"

namespace {

std::string site(const std::string& fields) {
  return R"({ "name": "T", "objects": [ { "name": "Terrain", "components": [ { "type": "DeformableTerrain", )" +
         fields + R"( } ] } ] })";
}

TEST(TerrainBounds, SizesAndCellsOutOfRangeAreBoundedWithOneLine) {
  struct Case {
    const char* fields;
    int columns, rows;  // give or take 20 where the cells are widened
    bool logged;
  };
  const Case cases[] = {
      {R"("sizeX": 4, "sizeZ": 2, "cellSize": 0.1)", 41, 21, false},
      {R"("sizeX": -3, "sizeZ": 0, "cellSize": 0)", 201, 201, false},           // the defaults: 20 m of 0.1 m
      {R"("sizeX": 1e30, "sizeZ": 1e30, "cellSize": 0.02)", 2000, 2000, true},  // 200 m, wider cells
      {R"("sizeX": 5, "sizeZ": 5, "cellSize": 1e9)", 6, 6, false},              // cells of at most 1 m
  };
  for (const Case& c : cases) {
    TestGame game({registerTerrainComponents});
    game.loadJson(site(c.fields));
    const terrain::Heightfield* f = game.component<DeformableTerrain>("/Terrain").field();
    ASSERT_NE(f, nullptr) << c.fields;
    const int slack = c.logged ? 20 : 0;
    EXPECT_NEAR(f->columns(), c.columns, slack) << c.fields;
    EXPECT_NEAR(f->rows(), c.rows, slack) << c.fields;
    EXPECT_LE(size_t(f->columns()) * f->rows(), 4'000'000u) << c.fields;
    bool said = false;
    for (const std::string& line : game.log()) said |= line.find("too many cells") != std::string::npos;
    EXPECT_EQ(said, c.logged) << c.fields;
  }
}

}  // namespace

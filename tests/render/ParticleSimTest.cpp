/*
 * Exercises the parts of the renderer that work on plain data, so no window or OpenGL context is
 * opened. Particles are advanced by hand in fixed time steps and then counted or collected,
 * quality levels are compared field by field, material JSON is loaded into a table, and generated
 * meshes are checked vertex by vertex. The tests share no state, but within one the order of calls
 * matters, because a simulation or table carries over what earlier calls left in it.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/render/MeshGeometry.h"
#include "engine/render/ParticleSim.h"
#include "engine/render/QualityProfile.h"
#include "engine/render/RenderMaterial.h"

namespace {

// Fifty steps of 0.02 s make 1 s, so about 40 particles exist and none has reached 1.5 s yet.
// After switching off, 74 steps take 1.48 s, just short of the youngest particle's life; ten more
// make 1.68 s and nothing may remain.
TEST(ParticleSim, EmitsWhileOnAndDiesOutWhenSwitchedOff) {
  ParticleSim dust(ParticlePreset::named("dust"));  // 40 a second, 1.5 s each
  dust.setEmitting(true);
  for (int i = 0; i < 50; ++i) dust.update(0.02f, Vec3(0));
  EXPECT_NEAR(double(dust.alive()), 40.0, 1.0);
  dust.setEmitting(false);
  for (int i = 0; i < 74; ++i) dust.update(0.02f, Vec3(0));
  EXPECT_GT(dust.alive(), 0u);
  for (int i = 0; i < 10; ++i) dust.update(0.02f, Vec3(0));
  EXPECT_EQ(dust.alive(), 0u);
}

TEST(ParticleSim, AGamePauseFreezesTheParticles) {
  ParticleSim sparks(ParticlePreset::named("sparks"));
  sparks.setEmitting(true);
  sparks.update(0.1f, Vec3(0, 5, 0));
  // Emission stops before the first collect, so the zero step is all that could change the count
  // or the positions.
  sparks.setEmitting(false);
  std::vector<ParticleDraw> before, after;
  sparks.collect(before);
  sparks.update(0.0f, Vec3(0));  // time scale 0
  sparks.collect(after);
  ASSERT_EQ(before.size(), after.size());
  EXPECT_EQ(before[0].position, after[0].position);
  sparks.update(0.3f, Vec3(0));
  // Emptied so that index 0 comes from the next collect and not from the paused one.
  after.clear();
  sparks.collect(after);
  EXPECT_NE(after[0].position, before[0].position);
}

// On a CPU rasteriser the levels keep their shadows, filter and reach, but not multisampling
// nor a shadow map bigger than the medium level's.
TEST(QualityProfile, TheGamesThreeLevelsDifferInShadowsSmoothingAndReach) {
  struct Case {
    int level;
    bool software;
    bool shadows;
    int samples;
    float distance;
    int shadowMap;
    float shadowReach;
    int taps;
  };
  // Levels beyond the ends act as the nearest one: 9 expects the row of 5, and -2 the row of 0. In
  // software, level 5 goes from 4 samples to 1 and from a 2048 shadow map to 1024, yet keeps its
  // draw distance of 600.
  for (const Case c : {Case{0, false, false, 1, 150, 512, 40, 0}, Case{3, false, true, 1, 300, 1024, 60, 0},
                       Case{5, false, true, 4, 600, 2048, 90, 1}, Case{9, false, true, 4, 600, 2048, 90, 1},
                       Case{-2, false, false, 1, 150, 512, 40, 0}, Case{0, true, false, 1, 150, 512, 40, 0},
                       Case{3, true, true, 1, 300, 1024, 60, 0}, Case{5, true, true, 1, 600, 1024, 60, 1}}) {
    const QualityProfile q = QualityProfile::forLevel(c.level, c.software);
    SCOPED_TRACE(std::to_string(c.level) + (c.software ? " in software" : ""));
    EXPECT_EQ(q.shadows, c.shadows);
    EXPECT_EQ(q.msaaSamples, c.samples);
    EXPECT_EQ(q.drawDistance, c.distance);
    EXPECT_EQ(q.shadowMapSize, c.shadowMap);
    EXPECT_EQ(q.shadowDistance, c.shadowReach);
    EXPECT_EQ(q.shadowFilterTaps, c.taps);
  }
}

TEST(MaterialTable, FileEntriesAddToAndOverrideTheBuiltIns) {
  MaterialTable table;
  std::string error;
  ASSERT_TRUE(table.loadJson(MaterialTable::defaultsJson(), error)) << error;
  ASSERT_NE(table.find("paint_red"), nullptr);
  EXPECT_TRUE(table.loadJson(R"({"mud": {"color": [0.3, 0.2, 0.1], "pattern": "noise", "scale": 3}})", error));
  ASSERT_NE(table.find("mud"), nullptr);
  EXPECT_EQ(table.find("mud")->pattern, MaterialPattern::Noise);
  // The entry gave three colour numbers, so alpha has to be filled in as 1.
  EXPECT_EQ(table.find("mud")->color.a, 1.0f);
  struct Bad {
    const char* json;
    const char* error;
  };
  for (const Bad b : {Bad{"[1, 2]", "materials: expected a JSON object of id -> material"},
                      Bad{R"({"x": {"color": [1]}})", "materials.x: color: expected [r, g, b] or [r, g, b, a]"},
                      Bad{R"({"x": {"pattern": "zigzag"}})",
                          "materials.x: pattern: expected one of solid, stripes, checker, noise, grid"},
                      Bad{"{not json", "materials: expected a JSON object of id -> material"}}) {
    EXPECT_FALSE(table.loadJson(b.json, error));
    EXPECT_EQ(error, b.error);
    EXPECT_NE(table.find("mud"), nullptr);  // a bad file keeps the table
  }
}

TEST(MeshGeometry, ShapesFitTheUnitBoxWithOutwardNormals) {
  for (const MeshGeometry& g : {MeshGeometry::box(), MeshGeometry::cylinder(), MeshGeometry::sphere(),
                                MeshGeometry::capsule(0.2f), MeshGeometry::heightfield(8)}) {
    ASSERT_FALSE(g.indices.empty());
    for (const MeshVertex& v : g.vertices) {
      EXPECT_LE(glm::abs(v.position.x), 0.5001f);
      EXPECT_LE(glm::abs(v.position.y), 0.5001f);
      EXPECT_LE(glm::abs(v.position.z), 0.5001f);
    }
    // Each triangle winds clockwise seen from outside: its face normal agrees with the vertex normals.
    for (size_t i = 0; i + 2 < g.indices.size(); i += 3) {
      const MeshVertex &a = g.vertices[g.indices[i]], &b = g.vertices[g.indices[i + 1]],
                       &c = g.vertices[g.indices[i + 2]];
      const Vec3 face = glm::cross(b.position - a.position, c.position - a.position);
      // The cross product's length is twice the triangle's area; near zero its direction means
      // nothing and the check below could fail without a winding error.
      if (glm::length(face) < 1e-7f) continue;  // the poles' slivers
      EXPECT_GT(glm::dot(face, a.normal + b.normal + c.normal), 0.0f);
    }
  }
}

}  // namespace

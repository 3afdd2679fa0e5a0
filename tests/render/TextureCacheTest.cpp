/*
 * Uploads small made-up pictures through TextureCache and checks what came of them: the mip levels
 * the driver holds, and the opaque core reported with the texture. The fixture opens a GL context
 * first, because the uploads and the reads through level() act on whichever context is current.
 * Expected values are worked out by hand from the source pixels.
 */
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <vector>

#include "GlTestContext.h"
#include "engine/render/TextureCache.h"

namespace {

// The mip levels of an uploaded picture, read back from the driver.
class TextureCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string why;
    if (!GlTestContext::open(window_, 64, 64, why)) GTEST_SKIP() << "no OpenGL context: " << why;
  }
  // Sizes the buffer from the driver's own answer for level i, so the two size queries must come
  // before the read. The texture stays bound afterwards.
  static std::vector<uint8_t> level(unsigned texture, int i, int& w, int& h) {
    glBindTexture(GL_TEXTURE_2D, texture);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, i, GL_TEXTURE_WIDTH, &w);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, i, GL_TEXTURE_HEIGHT, &h);
    std::vector<uint8_t> rgba(size_t(w) * size_t(h) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, i, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    return rgba;
  }
  GlWindow window_;
};

TEST_F(TextureCacheTest, EveryMipLevelDownToOnePixelIsTheMeanOfTheLevelAbove) {
  // 5 x 2, odd: grey levels 0, 40, 80, ... along the rows, alpha full.
  const int w = 5, h = 2;
  std::vector<uint8_t> rgba;
  for (int i = 0; i < w * h; ++i) rgba.insert(rgba.end(), {uint8_t(i * 20), uint8_t(i * 20), uint8_t(i * 20), 255});
  TextureCache cache;
  const GpuTexture t = cache.upload("picture", rgba, w, h);
  ASSERT_NE(t.id, 0u);
  int lw = 0, lh = 0;
  const std::vector<uint8_t> one = level(t.id, 1, lw, lh);
  ASSERT_EQ(lw, 2);
  ASSERT_EQ(lh, 1);
  // Texel 0 averages pixels 0, 1, 5 and 6; the + 2 rounds to nearest: 242 / 4 = 60. Texel 1 starts
  // at byte 4 and gives 402 / 4 = 100. The odd fifth column (80 and 180) enters neither.
  EXPECT_EQ(one[0], (0 + 20 + 100 + 120 + 2) / 4);
  EXPECT_EQ(one[4], (40 + 60 + 140 + 160 + 2) / 4);
  EXPECT_EQ(one[3], 255);
  const std::vector<uint8_t> two = level(t.id, 2, lw, lh);
  ASSERT_EQ(lw, 1);
  ASSERT_EQ(lh, 1);
  // Level 1 has a single row, so that row counts twice: (60 + 100 + 60 + 100 + 2) / 4 = 80.
  EXPECT_EQ(two[0], (one[0] + one[4] + one[0] + one[4] + 2) / 4);
  GLint complete = 0;
  glBindTexture(GL_TEXTURE_2D, t.id);
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 3, GL_TEXTURE_WIDTH, &complete);
  EXPECT_EQ(complete, 0) << "no level below one pixel";
}

}  // namespace

// A 20 x 10 picture, opaque but where `seeThrough` says; its core is the widest opaque box about
// the centre, a texel in from see-through texels (not from the picture's own edges).
TEST_F(TextureCacheTest, TheOpaqueCoreIsTheWidestOpaqueBoxAboutTheCentre) {
  const int w = 20, h = 10;
  struct Case {
    const char* what;
    bool (*seeThrough)(int x, int y);
    // Left, low y, right, high y; the right and high y edges are exclusive.
    Vec4 core;  // texels
  };
  // With column 15 see-through the box ends at 14, one texel short of it, yet still starts at 0:
  // the sides move independently.
  const Case cases[] = {
      {"all opaque", [](int, int) { return false; }, {0, 0, 20, 10}},
      {"rounded corners", [](int x, int y) { return (x < 2 || x > 17) && (y < 2 || y > 7); }, {3, 0, 17, 10}},
      {"a see-through column", [](int x, int) { return x == 15; }, {0, 0, 14, 10}},
      {"a see-through middle", [](int x, int y) { return x == 10 && y == 5; }, {0, 0, 0, 0}},
      {"see-through", [](int, int) { return true; }, {0, 0, 0, 0}},
  };
  TextureCache cache;
  for (const Case& c : cases) {
    std::vector<uint8_t> rgba;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) rgba.insert(rgba.end(), {200, 200, 200, uint8_t(c.seeThrough(x, y) ? 100 : 255)});
    const GpuTexture t = cache.upload(c.what, rgba, w, h);
    // The core comes as fractions of the picture, so it is scaled back to texels.
    const Vec4 core = t.core * Vec4(w, h, w, h);
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(core[i], c.core[i], 1e-4) << c.what << " side " << i;
  }
}

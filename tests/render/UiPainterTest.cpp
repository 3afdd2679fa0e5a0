#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "GlTestContext.h"
#include "engine/render/UiPainter.h"

namespace {

constexpr int kSize = 64;

// Quads drawn into the window's framebuffer and read back before any swap.
class UiPainterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string why;
    if (!GlTestContext::open(window_, kSize, kSize, why)) GTEST_SKIP() << "no OpenGL context: " << why;
    std::string error;
    ASSERT_TRUE(painter_.init(error)) << error;
    // A 3 x 2 label-like picture: every pixel its own colour, some see-through.
    const unsigned char pixels[] = {255, 0,   0, 255, 0, 255, 0,   200, 0,   0,   255, 255,
                                    255, 255, 0, 90,  0, 255, 255, 255, 255, 255, 255, 0};
    glGenTextures(1, &picture_);
    glBindTexture(GL_TEXTURE_2D, picture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 3, 2, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  }
  void TearDown() override {
    if (picture_) glDeleteTextures(1, &picture_);
  }

  // Plain panels with the picture over each, stretched and off the pixel grid so that
  // filtering reads its clamped edges; through the atlas (by key) or from its own texture.
  std::vector<uint8_t> pass(bool byKey) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, kSize, kSize);
    glClearColor(0.1f, 0.2f, 0.3f, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    painter_.begin(kSize, kSize);
    for (int i = 0; i < 4; ++i) {
      UiQuad panel;
      panel.rect = {float(i * 16), 0, float(i * 16 + 12), 10};
      panel.color = Color(0.2f * i, 0.5f, 1.0f, 0.6f);
      painter_.draw(panel);
      UiQuad picture;
      picture.pivot = {float(i * 16) + 0.5f, 6.25f};
      picture.rect = {0, 0, 3.0f * (4 + i), 2.0f * (6 + i)};
      picture.color = Color(1, 1, 1, 0.9f);
      picture.texture = picture_;
      if (byKey)
        painter_.draw(picture, "picture", 3, 2);
      else
        painter_.draw(picture);
    }
    painter_.end();
    std::vector<uint8_t> rgba(size_t(kSize) * kSize * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, kSize, kSize, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    return rgba;
  }

  GlWindow window_;
  UiPainter painter_;
  unsigned picture_ = 0;
};

TEST_F(UiPainterTest, PanelsAndPicturesFromTheAtlasLookAsFromTheirOwnTexturesInOneCall) {
  const std::vector<uint8_t> own = pass(false);
  EXPECT_EQ(painter_.lastQuadCount(), 8);
  EXPECT_GT(painter_.lastCallCount(), 1);  // the picture and the panels under it take turns
  const std::vector<uint8_t> atlas = pass(true);
  EXPECT_EQ(painter_.lastQuadCount(), 8);
  EXPECT_EQ(painter_.lastCallCount(), 1);
  int worst = 0;
  for (size_t i = 0; i < own.size(); ++i) worst = std::max(worst, std::abs(int(own[i]) - int(atlas[i])));
  EXPECT_LE(worst, 1);
  painter_.endFrame();
}

TEST_F(UiPainterTest, QuadsThatShareNoPixelJoinTheRunOfTheirTextureAndOverlapsKeepTheirOrder) {
  // Picture, panel, picture side by side: the second picture joins the first. A panel over
  // the second picture must come after it, so it opens a run of its own.
  auto frame = [&](bool coverSecond) {
    glClear(GL_COLOR_BUFFER_BIT);
    painter_.begin(kSize, kSize);
    UiQuad picture;
    picture.texture = picture_;
    picture.rect = {0, 0, 6, 4};
    painter_.draw(picture);
    UiQuad panel;
    panel.rect = {20, 0, 30, 10};
    panel.color = Color(1, 0, 1, 0.5f);
    painter_.draw(panel);
    picture.pivot = {40, 0};
    painter_.draw(picture);
    if (coverSecond) {
      panel.pivot = {20, 0};
      painter_.draw(panel);
    }
    painter_.end();
    std::vector<uint8_t> rgba(size_t(kSize) * kSize * 4);
    glReadPixels(0, 0, kSize, kSize, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    return rgba;
  };
  frame(false);
  EXPECT_EQ(painter_.lastCallCount(), 2);
  const std::vector<uint8_t> covered = frame(true);
  EXPECT_EQ(painter_.lastCallCount(), 2);  // the covering panel joins the first panel's run
  // The covering panel is drawn over the second picture: the pixel shows magenta over it.
  const uint8_t* p = covered.data() + (size_t(kSize - 1 - 1) * kSize + 41) * 4;
  EXPECT_GT(p[0], 100);
  EXPECT_GT(p[2], 100);
}

TEST_F(UiPainterTest, APictureDrawnSmallerThanItselfKeepsItsOwnTexture) {
  // Shrunk pictures read their mipmaps, which only their own texture has.
  painter_.begin(kSize, kSize);
  UiQuad panel;
  panel.rect = {0, 0, 10, 10};
  painter_.draw(panel);
  UiQuad picture;
  picture.rect = {0, 0, 2, 1};
  picture.texture = picture_;
  painter_.draw(picture, "picture", 3, 2);
  painter_.end();
  EXPECT_EQ(painter_.lastCallCount(), 2);
}

}  // namespace

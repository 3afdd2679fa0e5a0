// The scene is not drawn where the UI covers it opaquely: every pixel of the finished frame
// comes out as when the scene is drawn in full, at each sample count.

#include <gtest/gtest.h>

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "GlTestContext.h"
#include "engine/render/FrameTarget.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/TextureCache.h"
#include "engine/render/UiPainter.h"

namespace {

constexpr int kWidth = 320, kHeight = 180;

// Ground, boxes under and beside the panels, a see-through pane and dust.
RenderScene groundAndBoxes() {
  RenderScene scene;
  scene.sky = {0.5f, 0.7f, 0.9f, 1};
  scene.camera.position = {0, 8, -8};
  scene.camera.rotation = glm::quatLookAtLH(glm::normalize(Vec3(0, 0, 1) - scene.camera.position), Vec3(0, 1, 0));
  scene.lights.push_back({glm::normalize(Vec3(0.3f, -1, 0.6f)), {1, 1, 1, 1}, 0.8f, true});
  MeshDraw ground;
  ground.shape = MeshShape::Plane;
  ground.size = {100, 1, 100};
  ground.color = {0.3f, 0.5f, 0.2f, 1};
  scene.meshes.push_back(ground);
  // Eight boxes from x -9 to 8.5 in steps of 2.5, spread over three depths and each turned half a
  // radian further, so that some fall under panels and others across their edges.
  for (int i = 0; i < 8; ++i) {
    MeshDraw box;
    box.world = glm::rotate(glm::translate(Mat4(1.0f), Vec3(float(i) * 2.5f - 9, 1, float(i % 3) * 3)), float(i) * 0.5f,
                            Vec3(0, 1, 0));
    box.size = {1.6f, 2, 1.6f};
    box.color = {0.9f, 0.6f, 0.2f, 1};
    scene.meshes.push_back(box);
  }
  MeshDraw pane;
  pane.world = glm::translate(Mat4(1.0f), Vec3(-1, 1.5f, -3));
  pane.size = {3, 3, 0.1f};
  pane.color = {0.6f, 0.8f, 1, 0.4f};
  scene.meshes.push_back(pane);
  for (int i = 0; i < 12; ++i)
    scene.particles.push_back({Vec3(float(i % 4) - 2, 0.5f + float(i / 4) * 0.4f, -2), 0.5f, {0.6f, 0.5f, 0.4f, 0.6f}});
  return scene;
}

// Takes the panel as two opposite corners in pixels, (x, y) and (z, w). The first becomes the
// pivot and the rectangle is measured from it: {20.3, 15.7, 140.6, 90.2} gives a size of 120.3 by
// 74.5. `opaque` describes the texture and has to be passed by the caller.
UiQuad panel(const Vec4& rect, const Color& color, unsigned texture = 0, bool opaque = false, float rotation = 0) {
  UiQuad q;
  q.pivot = {rect.x, rect.y};
  q.rect = {0, 0, rect.z - rect.x, rect.w - rect.y};
  q.color = color;
  q.texture = texture;
  q.opaque = opaque;
  q.rotation = rotation;
  return q;
}

class HiddenUnderUiTest : public ::testing::Test {
 protected:
  // The window comes first because shaders and textures need its context. A skip or a failed
  // assertion here keeps the test body from running.
  void SetUp() override {
    std::string why;
    if (!GlTestContext::open(window_, kWidth, kHeight, why)) GTEST_SKIP() << "no OpenGL context: " << why;
    std::string error;
    ASSERT_TRUE(renderer_.init(error) && painter_.init(error)) << error;
    std::vector<uint8_t> solid(16 * 16 * 4, 200), holed = solid;
    for (size_t i = 3; i < solid.size(); i += 4) solid[i] = holed[i] = 255;
    // Byte 7 is the alpha of the second texel. At 254 it is a single step short of opaque, and
    // that must be enough to keep the picture from hiding the scene.
    holed[7] = 254;  // one texel lets a little through
    solidPicture_ = textures_.upload("solid", solid, 16, 16);
    holedPicture_ = textures_.upload("holed", holed, 16, 16);
    roundedPicture_ = textures_.upload("rounded", rounded(16, 3), 16, 16);
    bigRoundedPicture_ = textures_.upload("big rounded", rounded(64, 12), 64, 64);
  }

  // See-through corners cut at `cut` texels, half see-through next to the cut.
  static std::vector<uint8_t> rounded(int size, int cut) {
    std::vector<uint8_t> rgba(size_t(size * size) * 4, 200);
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x) {
        // Steps to the nearest side across plus steps to the nearest side down, so a corner texel
        // has 0. With a cut of 3, sums 0 and 1 are clear, 2 is half see-through and 3 or more is
        // opaque.
        const int d = std::min(x, size - 1 - x) + std::min(y, size - 1 - y);
        rgba[size_t(y * size + x) * 4 + 3] = d < cut - 1 ? 0 : d < cut ? 128 : 255;
      }
    return rgba;
  }

  // Panels at fractional positions: plain, a picture of opaque texels, translucent, turned,
  // a picture with one see-through texel, and buttons of rounded corners, one stretched wide
  // over a translucent shade, one drawn smaller than its picture.
  void queuePanels() {
    // Leaves the painter between begin() and end(): the caller reads occluders() there and decides
    // whether end() follows. The order of the panels matters too, as the first test picks
    // occluders by index.
    painter_.begin(kWidth, kHeight);
    painter_.draw(panel({20.3f, 15.7f, 140.6f, 90.2f}, {0.1f, 0.1f, 0.15f, 1}));
    painter_.draw(panel({180.5f, 100.5f, 290.25f, 170.75f}, {1, 1, 1, 1}, solidPicture_.id, solidPicture_.opaque),
                  "solid", 16, 16);
    painter_.draw(panel({150, 10, 310, 60}, {0, 0, 0, 0.6f}));
    painter_.draw(panel({60, 110, 120, 160}, {0.8f, 0.2f, 0.2f, 1}, 0, false, 20));
    painter_.draw(panel({10, 120, 50, 170}, {1, 1, 1, 1}, holedPicture_.id, holedPicture_.opaque), "holed", 16, 16);
    painter_.draw(panel({150.5f, 62, 318, 98}, {0, 0, 0, 0.5f}));
    UiQuad button = panel({160.4f, 64.6f, 300.2f, 95.3f}, {0.9f, 0.7f, 0.1f, 1}, roundedPicture_.id);
    // The picture as a whole is not opaque, so the button can hide the scene by this inner part
    // alone.
    button.core = roundedPicture_.core;
    painter_.draw(button, "rounded", 16, 16);
    UiQuad shrunk = panel({200.3f, 120.6f, 310.2f, 168.1f}, {0.3f, 0.3f, 0.35f, 1}, bigRoundedPicture_.id);
    shrunk.core = bigRoundedPicture_.core;  // 64 texels drawn 47.5 pixels high: read from its mipmaps
    painter_.draw(shrunk, "big rounded", 64, 64);
  }

  // The panels are queued before the scene is rendered, because their occluders tell the renderer
  // what to leave out, but they are painted by end() after beginOverlay(), on top of it. With
  // `masked` false the list is empty and the scene is drawn in full.
  std::vector<uint8_t> frame(int quality, bool masked) {
    const QualityProfile q = QualityProfile::forLevel(quality);
    target_.prepare(kWidth, kHeight, q.msaaSamples);
    queuePanels();
    renderer_.render(scene_, q, target_, masked ? painter_.occluders() : std::vector<Vec4>{});
    target_.beginOverlay();
    painter_.end();
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    EXPECT_TRUE(target_.readPixels(rgba, w, h));
    return rgba;
  }

  // Declared first and therefore destroyed last, after the renderer, painter, textures and target
  // that work in its context.
  GlWindow window_;
  SceneRenderer renderer_;
  UiPainter painter_;
  TextureCache textures_;
  FrameTarget target_;
  GpuTexture solidPicture_, holedPicture_, roundedPicture_, bigRoundedPicture_;
  const RenderScene scene_ = groundAndBoxes();
};

TEST_F(HiddenUnderUiTest, OnlyOpaqueUnturnedPanelsHideTheScene) {
  EXPECT_TRUE(solidPicture_.opaque);
  EXPECT_FALSE(holedPicture_.opaque);
  EXPECT_FALSE(roundedPicture_.opaque);
  queuePanels();
  // The four are the plain panel, the opaque picture and the middles of the two rounded buttons.
  // The translucent, turned and one-texel-holed panels must add none.
  ASSERT_EQ(painter_.occluders().size(), 4u);
  const Vec4 plain = painter_.occluders()[0];
  // An occluder is drawn in by one pixel on each side, 20.3 to 21.3 and 90.2 to 89.2, so the scene
  // is still there under edge pixels that the panel covers in part.
  EXPECT_FLOAT_EQ(plain.x, 21.3f);
  EXPECT_FLOAT_EQ(plain.w, 89.2f);
  // The button hides its middle, over a third of it, but none of its rounded corners.
  const Vec4 middle = painter_.occluders()[2], button{160.4f, 64.6f, 300.2f, 95.3f};
  // Size of one picture texel on the screen. The button is stretched, so it is about 8.7 pixels
  // wide but 1.9 high, and distances must be measured per axis.
  const Vec2 texel((button.z - button.x) / 16, (button.w - button.y) / 16);
  EXPECT_GT((middle.z - middle.x) * (middle.w - middle.y), 0.33f * (button.z - button.x) * (button.w - button.y));
  for (const Vec2 corner :
       {Vec2(button.x, button.y), Vec2(button.z, button.y), Vec2(button.x, button.w), Vec2(button.z, button.w)}) {
    // Clamping finds the point of the hidden middle nearest to this corner. Its distance in
    // texels, across plus down, must reach 3, the sum from which the picture made with a cut of 3
    // is opaque.
    const Vec2 in = glm::clamp(corner, Vec2(middle.x, middle.y), Vec2(middle.z, middle.w));
    EXPECT_GE(std::abs(in.x - corner.x) / texel.x + std::abs(in.y - corner.y) / texel.y, 3.0f);
  }
  painter_.end();
}

// Reads the frame without calling end(), so the panels are not painted and the gap they leave in
// the scene can be seen.
TEST_F(HiddenUnderUiTest, UnderAnOpaquePanelOnlyTheSkyIsLeft) {
  auto sceneAlone = [&](bool masked) {
    queuePanels();
    const QualityProfile q = QualityProfile::forLevel(3);
    target_.prepare(kWidth, kHeight, q.msaaSamples);
    renderer_.render(scene_, q, target_, masked ? painter_.occluders() : std::vector<Vec4>{});
    target_.beginOverlay();
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    EXPECT_TRUE(target_.readPixels(rgba, w, h));
    // Pixel (80, 60), four bytes each, in rows of 320.
    const uint8_t* p = rgba.data() + (size_t(60) * kWidth + 80) * 4;  // inside the plain panel
    return std::vector<int>{p[0], p[1], p[2]};
  };
  const std::vector<int> masked = sceneAlone(true), full = sceneAlone(false);
  // The sky colour 0.5, 0.7, 0.9 as bytes, give or take one for rounding: nothing of the scene was
  // drawn over the background here.
  EXPECT_NEAR(masked[0], 128, 1);
  EXPECT_NEAR(masked[1], 179, 1);
  EXPECT_NEAR(masked[2], 230, 1);
  EXPECT_NE(full, masked) << "the scene is drawn there without the panel";
}

TEST_F(HiddenUnderUiTest, EveryPixelIsAsWithTheSceneDrawnInFull) {
  // Runs at several quality levels, as the sample count comes from the profile and panel edges
  // blend differently with it. All four channels must match, alpha included.
  for (int quality : {0, 3, 5}) {
    const std::vector<uint8_t> masked = frame(quality, true), full = frame(quality, false);
    ASSERT_EQ(masked.size(), full.size());
    size_t differing = 0;
    for (size_t i = 0; i < masked.size(); ++i) differing += masked[i] != full[i];
    EXPECT_EQ(differing, 0u) << "quality " << quality;
  }
}

}  // namespace

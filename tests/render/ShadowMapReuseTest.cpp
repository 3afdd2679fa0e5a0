// The shadow map is drawn again only when the sun's view or a caster changed, and a frame drawn
// from the kept map looks as one drawn from a fresh one.

#include <gtest/gtest.h>

#include <functional>
#include <glm/gtc/matrix_transform.hpp>

#include "GlTestContext.h"
#include "engine/render/FrameTarget.h"
#include "engine/render/SceneRenderer.h"

namespace {

class ShadowMapReuseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string why;
    if (!GlTestContext::open(window_, 320, 180, why)) GTEST_SKIP() << "no OpenGL context: " << why;
    std::string error;
    ASSERT_TRUE(renderer_.init(error)) << error;
    scene_ = groundAndBox();
  }

  // A red box on the ground, its shadow cast towards +Z; the camera looks at both.
  static RenderScene groundAndBox() {
    RenderScene scene;
    scene.sky = {0.2f, 0.4f, 0.9f, 1};
    scene.camera.position = {6, 6, -6};
    scene.camera.rotation = glm::quatLookAtLH(glm::normalize(Vec3(0, 0, 2.5f) - scene.camera.position), Vec3(0, 1, 0));
    scene.lights.push_back({glm::normalize(Vec3(0, -1, 1.2f)), {1, 1, 1, 1}, 0.8f, true});
    MeshDraw ground;
    ground.shape = MeshShape::Plane;
    ground.size = {100, 1, 100};
    ground.color = {0.2f, 0.6f, 0.2f, 1};
    scene.meshes.push_back(ground);
    MeshDraw box;
    box.world = glm::translate(Mat4(1.0f), Vec3(0, 1, 0));
    box.size = {2, 2, 2};
    box.color = {1, 0, 0, 1};
    scene.meshes.push_back(box);
    return scene;
  }

  std::vector<uint8_t> draw(SceneRenderer& renderer, int quality = 3) {
    const QualityProfile q = QualityProfile::forLevel(quality);
    target_.prepare(320, 180, q.msaaSamples);
    renderer.render(scene_, q, target_);
    target_.beginOverlay();
    std::vector<uint8_t> pixels;
    int w = 0, h = 0;
    EXPECT_TRUE(target_.readPixels(pixels, w, h));
    return pixels;
  }

  GlWindow window_;
  SceneRenderer renderer_;
  FrameTarget target_;
  RenderScene scene_;
};

TEST_F(ShadowMapReuseTest, TheMapIsDrawnAgainOnlyWhenTheSunOrACasterChanged) {
  struct Case {
    const char* what;
    std::function<void(RenderScene&)> change;
    bool drawsAgain;
  };
  const Case cases[] = {
      {"nothing", [](RenderScene&) {}, false},
      {"the ground's colour",
       [](RenderScene& s) {
         s.meshes[0].color = {0.3f, 0.5f, 0.2f, 1};
       },
       false},
      {"a caster moved", [](RenderScene& s) { s.meshes[1].world = glm::translate(Mat4(1.0f), Vec3(0.5f, 1, 0)); },
       true},
      {"a caster grew",
       [](RenderScene& s) {
         s.meshes[1].size = {2, 3, 2};
       },
       true},
      {"a new caster", [](RenderScene& s) { s.meshes.push_back(s.meshes[1]); }, true},
      {"the sun turned", [](RenderScene& s) { s.lights[0].direction = glm::normalize(Vec3(0.2f, -1, 1.2f)); }, true},
      {"the camera moved far", [](RenderScene& s) { s.camera.position += Vec3(5, 0, 0); }, true},
  };
  for (const Case& c : cases) {
    scene_ = groundAndBox();
    draw(renderer_);
    const long before = renderer_.shadowMapDraws();
    c.change(scene_);
    draw(renderer_);
    EXPECT_EQ(renderer_.shadowMapDraws() - before, c.drawsAgain ? 1 : 0) << c.what;
  }
}

TEST_F(ShadowMapReuseTest, AFrameFromTheKeptMapLooksAsOneFromAFreshMap) {
  draw(renderer_);
  scene_.meshes[0].color = {0.3f, 0.5f, 0.2f, 1};  // not a caster: the map is kept
  const std::vector<uint8_t> kept = draw(renderer_);
  SceneRenderer fresh;
  std::string error;
  ASSERT_TRUE(fresh.init(error)) << error;
  EXPECT_EQ(draw(fresh), kept);
  // Switching shadows off and on again keeps the map too, and the picture.
  const long before = renderer_.shadowMapDraws();
  draw(renderer_, 0);
  EXPECT_EQ(draw(renderer_), kept);
  EXPECT_EQ(renderer_.shadowMapDraws(), before);
}

}  // namespace

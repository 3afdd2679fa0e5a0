// The opaque meshes' depth is drawn before their colour, so that each pixel is lit once; every
// pixel comes out as without it, ties between co-planar surfaces included.

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "GlTestContext.h"
#include "engine/render/FrameTarget.h"
#include "engine/render/RenderMaterial.h"
#include "engine/render/SceneRenderer.h"

namespace {

// The matrix holds just the turn (yaw in degrees about the vertical axis) and the place; the size
// travels separately. The centre is the middle of the box, so a height of 1 at y -0.5 puts its top
// at y 0.
MeshDraw box(const Vec3& centre, const Vec3& size, const Color& color, float yaw = 0) {
  MeshDraw d;
  d.world = glm::rotate(glm::translate(Mat4(1.0f), centre), glm::radians(yaw), Vec3(0, 1, 0));
  d.size = size;
  d.color = color;
  return d;
}

// Ground in slabs, a road lying a little above it with its line, a gravel patch under the
// road, two slabs whose tops share a height (they tie), a two-sided plane, a machine-sized box
// near the camera, a see-through pane and dust.
RenderScene layeredGround(const RenderMaterial& noise) {
  RenderScene scene;
  scene.sky = {0.5f, 0.7f, 0.9f, 1};
  scene.camera.position = {0, 2.5f, -10};
  scene.camera.rotation = glm::quatLookAtLH(glm::normalize(Vec3(0, 0, 20) - scene.camera.position), Vec3(0, 1, 0));
  scene.lights.push_back({glm::normalize(Vec3(0.3f, -1, 0.6f)), {1, 1, 1, 1}, 0.8f, true});
  scene.lights.push_back({glm::normalize(Vec3(-0.5f, -0.4f, -0.2f)), {0.5f, 0.6f, 0.7f, 1}, 0.35f, false});
  // The two ground slabs meet at x -10: this one spans -110 to -10, the next -10 to 130, both with
  // their tops at 0.
  scene.meshes.push_back(box({-60, -0.5f, 0}, {100, 1, 300}, {0.3f, 0.5f, 0.2f, 1}));
  scene.meshes.push_back(box({60, -0.5f, 0}, {140, 1, 300}, {0.3f, 0.5f, 0.2f, 1}));
  // The mesh keeps a pointer to the material, so `noise` must outlive the returned scene.
  scene.meshes.back().material = &noise;
  scene.meshes.push_back(box({0, 0.004f, 5}, {24, 0.02f, 30}, {0.6f, 0.6f, 0.55f, 1}));
  scene.meshes.back().material = &noise;
  // The layers lie very close together: the gravel's top is at 0.004 + 0.01 = 0.014, the road's at
  // 0.035 and the line's at 0.0395. Depths that differed slightly between the two passes would
  // show as wrong pixels here.
  scene.meshes.push_back(box({0, 0.025f, 20}, {8, 0.02f, 200}, {0.2f, 0.2f, 0.22f, 1}));
  scene.meshes.push_back(box({0, 0.037f, 20}, {0.2f, 0.005f, 196}, {0.95f, 0.9f, 0.5f, 1}));
  // Both tops are at 0.2 and the slabs overlap, so red or blue wins by the way equal depths are
  // settled. The prepass must not change that winner.
  scene.meshes.push_back(box({-9, 0.1f, 12}, {6, 0.2f, 6}, {0.8f, 0.2f, 0.2f, 1}));
  scene.meshes.push_back(box({-8, 0.1f, 13}, {6, 0.2f, 6}, {0.2f, 0.2f, 0.8f, 1}, 30));
  MeshDraw plane;
  plane.shape = MeshShape::Plane;
  plane.world = glm::rotate(glm::translate(Mat4(1.0f), Vec3(7, 2, 14)), glm::radians(70.0f), Vec3(0, 0, 1));
  plane.size = {4, 1, 4};
  plane.color = {0.9f, 0.6f, 0.1f, 1};
  scene.meshes.push_back(plane);
  scene.meshes.push_back(box({1, 1, -4}, {2.4f, 2, 3.2f}, {0.95f, 0.75f, 0.1f, 1}, 20));
  MeshDraw wheel = box({2.5f, 0.5f, -3}, {1, 0.5f, 1}, {0.1f, 0.1f, 0.1f, 1});
  wheel.shape = MeshShape::Cylinder;
  scene.meshes.push_back(wheel);
  // With an alpha of 0.4 the pane has to blend with what lies behind it; if it wrote its depth in
  // the prepass, the ground behind would be lost.
  scene.meshes.push_back(box({-2, 1.5f, 2}, {3, 3, 0.1f}, {0.6f, 0.8f, 1, 0.4f}));
  // Five puffs to a row, x from -2 to 2, in four rows from y 0.5 to 1.4; i / 5 is a whole-number
  // division.
  for (int i = 0; i < 20; ++i)
    scene.particles.push_back({Vec3(float(i % 5) - 2, 0.5f + float(i / 5) * 0.3f, 0), 0.4f, {0.6f, 0.5f, 0.4f, 0.5f}});
  return scene;
}

// Two renderers draw the same scene and differ in one setting, the prepass, which is switched off
// in `plain`, the reference.
TEST(DepthPrepass, EveryPixelIsAsWithoutIt) {
  GlWindow window;
  std::string why;
  if (!GlTestContext::open(window, 320, 180, why)) GTEST_SKIP() << "no OpenGL context: " << why;
  RenderMaterial noise;
  noise.pattern = MaterialPattern::Noise;
  noise.color2 = {0.4f, 0.35f, 0.3f, 1};
  noise.scale = 2;
  const RenderScene scene = layeredGround(noise);
  SceneRenderer once, plain;
  std::string error;
  ASSERT_TRUE(once.init(error) && plain.init(error)) << error;
  plain.setDepthPrepass(false);
  auto draw = [&](SceneRenderer& renderer, int quality) {
    const QualityProfile q = QualityProfile::forLevel(quality);
    FrameTarget target;
    target.prepare(320, 180, q.msaaSamples);
    renderer.render(scene, q, target);
    target.beginOverlay();
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    // An EXPECT, since gtest's ASSERT macros cannot be used in a function that returns a value.
    EXPECT_TRUE(target.readPixels(rgba, w, h));
    return rgba;
  };
  for (int quality : {0, 3, 5}) {
    const std::vector<uint8_t> a = draw(once, quality), b = draw(plain, quality);
    ASSERT_EQ(a.size(), b.size());
    size_t differing = 0, sky = 0;
    for (size_t i = 0; i < a.size(); ++i) differing += a[i] != b[i];
    // The sky colour 0.5, 0.7, 0.9 becomes the bytes 128, 179, 230. Counting it guards against two
    // empty frames passing as equal: a frame that is sky in all of its 57600 pixels fails below.
    for (size_t i = 0; i < a.size(); i += 4) sky += a[i] == 128 && a[i + 1] == 179 && a[i + 2] == 230;
    EXPECT_EQ(differing, 0u) << "quality " << quality;
    EXPECT_LT(sky, a.size() / 4) << "the ground is drawn";
  }
}

}  // namespace

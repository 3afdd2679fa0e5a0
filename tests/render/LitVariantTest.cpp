// Meshes of plain colour, frames without shadows or with hard ones and scenes of one light are
// drawn by leaner variants of the lit program; every pixel comes out as the full program draws
// it.

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "GlTestContext.h"
#include "engine/render/FrameTarget.h"
#include "engine/render/RenderMaterial.h"
#include "engine/render/SceneRenderer.h"

namespace {

// Ground, a box of each pattern beside plain ones, a see-through pane, a sun with shadows.
RenderScene patternsAndShadows(const std::vector<RenderMaterial>& materials) {
  RenderScene scene;
  scene.sky = {0.2f, 0.4f, 0.9f, 1};
  scene.camera.position = {0, 5, -12};
  scene.camera.rotation = glm::quatLookAtLH(glm::normalize(Vec3(0, 0, 2) - scene.camera.position), Vec3(0, 1, 0));
  scene.lights.push_back({glm::normalize(Vec3(0.3f, -1, 0.8f)), {1, 1, 1, 1}, 0.8f, true});
  scene.lights.push_back({glm::normalize(Vec3(-0.5f, -0.4f, -0.2f)), {0.5f, 0.6f, 0.7f, 1}, 0.35f, false});
  MeshDraw ground;
  ground.shape = MeshShape::Plane;
  ground.size = {100, 1, 100};
  ground.color = {0.2f, 0.6f, 0.2f, 1};
  scene.meshes.push_back(ground);
  for (size_t i = 0; i < materials.size() * 2; ++i) {
    MeshDraw box;
    box.shape = i % 3 == 0 ? MeshShape::Cylinder : MeshShape::Box;
    box.world = glm::rotate(glm::translate(Mat4(1.0f), Vec3(float(i) * 2.2f - 10, 1, float(i % 3) * 2)),
                            float(i) * 0.4f, Vec3(0, 1, 0));
    box.size = {1.6f, 2, 1.6f};
    box.color = {0.9f, 0.7f, 0.2f, 1};
    if (i % 2 == 0) box.material = &materials[i / 2];  // every other box plain
    scene.meshes.push_back(box);
  }
  MeshDraw pane;
  pane.world = glm::translate(Mat4(1.0f), Vec3(1, 1.5f, -3));
  pane.size = {3, 3, 0.1f};
  pane.color = {0.6f, 0.8f, 1, 0.4f};
  scene.meshes.push_back(pane);
  return scene;
}

TEST(LitVariants, EveryPixelIsAsTheFullProgramDrawsIt) {
  GlWindow window;
  std::string why;
  if (!GlTestContext::open(window, 320, 180, why)) GTEST_SKIP() << "no OpenGL context: " << why;
  std::vector<RenderMaterial> materials;
  for (MaterialPattern p : {MaterialPattern::Solid, MaterialPattern::Stripes, MaterialPattern::Checker,
                            MaterialPattern::Noise, MaterialPattern::Grid}) {
    RenderMaterial m;
    m.pattern = p;
    m.color2 = {0.3f, 0.2f, 0.1f, 1};
    m.scale = 2;
    materials.push_back(m);
  }
  RenderScene scene = patternsAndShadows(materials);
  SceneRenderer lean, full;
  std::string error;
  ASSERT_TRUE(lean.init(error) && full.init(error)) << error;
  full.setFullProgramOnly(true);
  auto draw = [&](SceneRenderer& renderer, int quality) {
    const QualityProfile q = QualityProfile::forLevel(quality);
    FrameTarget target;
    target.prepare(320, 180, q.msaaSamples);
    renderer.render(scene, q, target);
    target.beginOverlay();
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    EXPECT_TRUE(target.readPixels(rgba, w, h));
    return rgba;
  };
  for (size_t lights : {2, 1}) {
    scene.lights.resize(lights);  // the sun with shadows stays
    for (int quality : {0, 3, 5}) {
      const std::vector<uint8_t> a = draw(lean, quality), b = draw(full, quality);
      ASSERT_EQ(a.size(), b.size());
      size_t differing = 0;
      for (size_t i = 0; i < a.size(); ++i) differing += a[i] != b[i];
      EXPECT_EQ(differing, 0u) << "quality " << quality << ", lights " << lights;
    }
  }
}

}  // namespace

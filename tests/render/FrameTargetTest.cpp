// A frame drawn straight into the window, multisampled or not, shows the same pixels as one
// drawn into the readable colour buffer and copied there.

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "GlTestContext.h"
#include "engine/render/FrameTarget.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/UiPainter.h"

namespace {

// The box is turned 0.6 radians about a slanted axis, so its outline crosses the pixel grid at an
// angle, where the samples of a pixel differ and the way they are merged shows. glm normalizes the
// axis.
RenderScene tiltedBox() {
  RenderScene scene;
  scene.sky = {0.2f, 0.4f, 0.9f, 1};
  scene.camera.position = {0, 2, -8};
  scene.lights.push_back({glm::normalize(Vec3(0.3f, -1, 0.5f)), {1, 1, 1, 1}, 0.8f, true});
  MeshDraw box;
  box.world = glm::rotate(glm::translate(Mat4(1.0f), Vec3(0, 1, 0)), 0.6f, Vec3(0.3f, 1, 0.2f));
  box.size = {2, 2, 2};
  box.color = {1, 0, 0, 1};
  scene.meshes.push_back(box);
  return scene;
}

TEST(FrameTarget, AFrameDrawnIntoTheWindowLooksAsOneDrawnIntoTheColourBuffer) {
  GlWindow window;
  std::string why;
  if (!GlTestContext::open(window, 320, 180, why)) GTEST_SKIP() << "no OpenGL context: " << why;
  SceneRenderer renderer;
  UiPainter painter;
  std::string error;
  ASSERT_TRUE(renderer.init(error) && painter.init(error)) << error;
  const RenderScene scene = tiltedBox();
  // The scene with a half-transparent panel over its edge, as the UI draws.
  auto draw = [&](int quality, bool toWindow) {
    const QualityProfile q = QualityProfile::forLevel(quality);
    FrameTarget target;
    target.prepare(320, 180, q.msaaSamples, toWindow);
    renderer.render(scene, q, target);
    // The panel is half see-through, so it has to be drawn after the scene: its colour depends on
    // the pixels already there.
    target.beginOverlay();
    painter.begin(320, 180);
    UiQuad panel;
    // The rectangle is relative to the pivot, so the panel covers x 120 to 220 and y 60 to 120,
    // across the middle of the frame.
    panel.pivot = {160, 90};
    panel.rect = {-40, -30, 60, 30};
    panel.color = {1, 1, 1, 0.5f};
    painter.draw(panel);
    painter.end();
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    EXPECT_TRUE(target.readPixels(rgba, w, h));
    return rgba;
  };
  for (int quality : {0, 3, 5}) {
    const std::vector<uint8_t> buffered = draw(quality, false), direct = draw(quality, true);
    ASSERT_EQ(direct.size(), buffered.size()) << quality;
    size_t differing = 0;
    // Pixels are compared by red, green and blue; alpha is left out, as it is not part of what the
    // window shows.
    for (size_t i = 0; i < direct.size(); i += 4)
      if (direct[i] != buffered[i] || direct[i + 1] != buffered[i + 1] || direct[i + 2] != buffered[i + 2]) ++differing;
    EXPECT_EQ(differing, 0u) << "quality " << quality;
  }
}

}  // namespace

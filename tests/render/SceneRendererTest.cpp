/*
 * Renders small scenes offscreen at 320x180 and checks them by reading pixels back and by the
 * renderer's counts of draws, shadow casters and triangles. Tests start from the same ground, box
 * and sun, change what they need, and pass the scene with a quality level to draw(), which fills
 * the fixture's pixel buffer for at() to read. Each draw replaces the picture before it, so a
 * value needed for comparison is kept before drawing again.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "GlTestContext.h"
#include "engine/desktop/ImageFile.h"
#include "engine/render/FrameTarget.h"
#include "engine/render/SceneRenderer.h"

namespace {

struct Pixel {
  int r, g, b;
};

class SceneRendererTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string why;
    if (!GlTestContext::open(window_, 320, 180, why)) GTEST_SKIP() << "no OpenGL context: " << why;
    std::string error;
    ASSERT_TRUE(renderer_.init(error)) << error;
  }

  // The level's profile sets both the target's sample count and the renderer's limits, so the two
  // must come from the same one. A failed assertion here leaves only this helper; the calling test
  // goes on.
  void draw(const RenderScene& scene, int quality) {
    const QualityProfile q = QualityProfile::forLevel(quality);
    target_.prepare(320, 180, q.msaaSamples);
    renderer_.render(scene, q, target_);
    target_.beginOverlay();
    ASSERT_TRUE(target_.readPixels(pixels_, width_, height_));
  }

  // Rows count from the top, four bytes to a pixel: (160, 90) starts at byte (90 * 320 + 160) * 4
  // = 115840. Valid only after a draw, and for points inside the picture.
  Pixel at(int x, int y) const {
    const uint8_t* p = pixels_.data() + (size_t(y) * width_ + x) * 4;
    return {p[0], p[1], p[2]};
  }

  // A camera 8 m behind the origin, 2 m up, looking along +Z; a sun from above and behind.
  static RenderScene groundAndBox() {
    RenderScene scene;
    scene.sky = {0.2f, 0.4f, 0.9f, 1};
    scene.camera.position = {0, 2, -8};
    scene.lights.push_back({glm::normalize(Vec3(0.3f, -1, 0.5f)), {1, 1, 1, 1}, 0.8f, true});
    MeshDraw ground;
    ground.shape = MeshShape::Plane;
    ground.size = {100, 1, 100};
    ground.color = {0.2f, 0.6f, 0.2f, 1};
    // The tests rely on this order: the ground is meshes[0] and the box meshes[1], the last one.
    scene.meshes.push_back(ground);
    MeshDraw box;
    // Centred at height 1 and 2 high, the box stands exactly on the ground.
    box.world = glm::translate(Mat4(1.0f), Vec3(0, 1, 0));
    box.size = {2, 2, 2};
    box.color = {1, 0, 0, 1};
    scene.meshes.push_back(box);
    return scene;
  }

  // Declared first and so destroyed last, after the renderer and the target that were used with
  // its context.
  GlWindow window_;
  SceneRenderer renderer_;
  FrameTarget target_;
  std::vector<uint8_t> pixels_;
  int width_ = 0, height_ = 0;
};

TEST_F(SceneRendererTest, SkyGroundAndRedBoxLandWhereTheCameraSeesThem) {
  draw(groundAndBox(), 3);
  // The box's top is level with the camera at height 2, so the middle row, 90, meets its front
  // face just below the edge; a row higher would pass over it.
  const Pixel sky = at(160, 5), box = at(160, 90), ground = at(20, 170);
  // The sky's colour times 255: 0.2 gives 51, 0.4 gives 102 and 0.9 gives about 230.
  EXPECT_NEAR(sky.r, 51, 3);
  EXPECT_NEAR(sky.g, 102, 3);
  EXPECT_NEAR(sky.b, 230, 3);
  EXPECT_GT(box.r, 120);
  EXPECT_LT(box.g, 40);
  EXPECT_LT(box.b, 40);
  EXPECT_GT(ground.g, ground.r);
  EXPECT_GT(ground.g, ground.b);
  std::string error;
  ImageFile::savePng(::testing::TempDir() + "scene.png", pixels_, width_, height_, error);
}

TEST_F(SceneRendererTest, ShadowOfTheBoxDarkensTheGroundOnlyWhenTheQualityHasShadows) {
  // The sun shines along +Z and down, so the shadow falls on the ground just behind the box.
  RenderScene scene = groundAndBox();
  // The box's back top edge, at height 2 and z 1, throws its shadow to z = 1 + 2 * 1.2 = 3.4, so
  // the ground at z 2.8 probed below lies inside it.
  scene.lights[0].direction = glm::normalize(Vec3(0, -1, 1.2f));
  scene.camera.position = {6, 6, -6};
  scene.camera.rotation = glm::quatLookAtLH(glm::normalize(Vec3(0, 0, 2.5f) - scene.camera.position), Vec3(0, 1, 0));
  // Projects that ground point by hand. The field of view, aspect and near plane here have to
  // agree with the renderer's camera, or another pixel is probed.
  const Vec4 clip =
      glm::perspectiveLH_NO(glm::radians(60.0f), 320.0f / 180.0f, 0.3f, 1000.0f) *
      glm::inverse(glm::translate(Mat4(1), scene.camera.position) * glm::mat4_cast(scene.camera.rotation)) *
      Vec4(0, 0, 2.8f, 1);
  // From -1...1 to pixels; y is turned over because at() counts rows from the top.
  const int sx = int((clip.x / clip.w * 0.5f + 0.5f) * 320), sy = int((0.5f - clip.y / clip.w * 0.5f) * 180);
  draw(scene, 5);
  const int shadowed = at(sx, sy).g;
  std::string error;
  ImageFile::savePng(::testing::TempDir() + "shadow.png", pixels_, width_, height_, error);
  draw(scene, 0);
  const int unshadowed = at(sx, sy).g;
  EXPECT_LT(shadowed, unshadowed * 0.8) << "at pixel " << sx << "," << sy;
}

TEST_F(SceneRendererTest, DrawDistanceOfTheQualityLevelDropsFarObjects) {
  RenderScene scene = groundAndBox();
  // That is 208 m from the camera, beyond level 0's 150 but within level 5's 600.
  scene.meshes[1].world = glm::translate(Mat4(1.0f), Vec3(0, 1, 200));
  draw(scene, 0);
  EXPECT_EQ(renderer_.lastDrawCount(), 1);
  draw(scene, 5);
  EXPECT_EQ(renderer_.lastDrawCount(), 2);
}

TEST_F(SceneRendererTest, MeshesOutOfViewAreNotDrawnButStillCastTheirShadowsIntoIt) {
  // Looking straight down at the ground under a noon sun, with a box over the camera's head.
  RenderScene scene = groundAndBox();
  scene.meshes.pop_back();
  scene.lights[0].direction = Vec3(0, -1, 0);
  scene.camera.position = {0, 5, 0};
  // The view runs along Y, so Y cannot serve as up; Z takes its place.
  scene.camera.rotation = glm::quatLookAtLH(Vec3(0, -1, 0), Vec3(0, 0, 1));
  draw(scene, 5);
  const int open = at(160, 90).g;
  MeshDraw overhead;
  // It spans heights 6.5 to 9.5, wholly above the camera at 5, and its shadow falls straight down
  // on the middle of the picture.
  overhead.world = glm::translate(Mat4(1.0f), Vec3(0, 8, 0));
  overhead.size = {3, 3, 3};
  scene.meshes.push_back(overhead);
  MeshDraw behind = overhead;  // far out of the sun's reach of shadows too
  behind.world = glm::translate(Mat4(1.0f), Vec3(0, 8, -200));
  scene.meshes.push_back(behind);
  draw(scene, 5);
  EXPECT_EQ(renderer_.lastDrawCount(), 1);  // the ground only
  EXPECT_EQ(renderer_.lastCasterCount(), 1);
  EXPECT_LT(at(160, 90).g, open * 0.8);
}

}  // namespace

// Spheres small on screen and heightfields whose nearest point is far are drawn coarser (but
// drawn); a heightfield reaching up to the camera keeps its detail however far its centre is.
TEST_F(SceneRendererTest, FarSpheresAndHillsAreDrawnWithFewerTriangles) {
  struct Case {
    const char* what;
    MeshShape shape;
    Vec3 size;
    float nearZ, farZ;  // the mesh's centre ahead of the camera
  };
  // With the camera at z -8, the second row's near edge is 58 m and then 208 m away. The third
  // spans z -50 to 550 and so surrounds the camera, then starts 208 m off; its centre is by then
  // beyond level 3's draw distance of 300, yet it must still be drawn.
  const Case cases[] = {{"sphere", MeshShape::Sphere, {2, 2, 2}, 12, 200},
                        {"heightfield", MeshShape::Heightfield, {100, 10, 100}, 100, 250},
                        {"hills reaching the camera", MeshShape::Heightfield, {100, 10, 600}, 250, 500}};
  for (const Case& c : cases) {
    auto trianglesAt = [&](float z) {
      RenderScene scene = groundAndBox();
      // Leaves one mesh in the scene, so the triangle count is its alone.
      scene.meshes.clear();
      MeshDraw mesh;
      mesh.shape = c.shape;
      mesh.size = c.size;
      mesh.world = glm::translate(Mat4(1.0f), Vec3(0, 0, z));
      scene.meshes.push_back(mesh);
      draw(scene, 3);
      EXPECT_EQ(renderer_.lastDrawCount(), 1) << c.what << " at " << z;
      return renderer_.lastTriangleCount();
    };
    const long nearby = trianglesAt(c.nearZ), far = trianglesAt(c.farZ);
    // Without this, a mesh that was dropped altogether would pass the comparison below.
    EXPECT_GT(far, 0) << c.what;
    EXPECT_LT(far * 3, nearby) << c.what;
  }
}

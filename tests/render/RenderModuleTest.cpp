#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "GlTestContext.h"
#include "engine/audio/AudioModule.h"
#include "engine/desktop/ImageFile.h"
#include "engine/desktop/loop/WindowApp.h"
#include "engine/render/AssetCatalog.h"
#include "engine/render/RenderModule.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/SceneDirector.h"
#include "engine/ui/UiSystem.h"
#include "platform/App.h"
#include "platform/HudMarkerManager.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/Registry.h"
#include "platform/SceneObject.h"

namespace {

struct Rgb {
  int r, g, b;
};

// The real engine with the renderer and the UI on an offscreen 1280x720 window.
class RenderModuleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::setEcho(false);
    std::string why;
    if (!GlTestContext::open(window_, 1280, 720, why)) GTEST_SKIP() << "no OpenGL context: " << why;
    registerEngineComponents(Registry::instance());
    EngineConfig config;
    config.assetsDir = BACKHOE_TEST_ASSETS;
    config.headless = false;
    engine_ = std::make_unique<Engine>(config);
    engine_->addModule(&ui_);
    render_ = std::make_unique<RenderModule>(window_, BACKHOE_TEST_ASSETS);
    std::string error;
    ASSERT_TRUE(render_->init(error)) << error;
    engine_->addModule(render_.get());
    ASSERT_EQ(engine_->scenes().loadNow(std::string(RENDER_FIXTURES) + "/scene.json", true), "");
    QualitySettings::setLevel(3);
  }
  void TearDown() override {
    if (!engine_) return;
    engine_->removeModule(render_.get());
    engine_->removeModule(&ui_);
    render_.reset();
    engine_.reset();
  }

  // One frame, then its picture (also written to the test's temporary folder).
  void frame(const std::string& name) {
    engine_->frame(0.02f);
    const std::string path = ::testing::TempDir() + name + ".png";
    std::string error;
    ASSERT_TRUE(saveScreenshot(path, error)) << error;
    ASSERT_TRUE(ImageFile::load(path, pixels_, width_, height_, error)) << error;
    ASSERT_EQ(width_, 1280);
    ASSERT_EQ(height_, 720);
  }
  Rgb at(int x, int y) const {
    const uint8_t* p = pixels_.data() + (size_t(y) * width_ + x) * 4;
    return {p[0], p[1], p[2]};
  }

  GlWindow window_;
  UiSystem ui_;
  std::unique_ptr<Engine> engine_;
  std::unique_ptr<RenderModule> render_;
  std::vector<uint8_t> pixels_;
  int width_ = 0, height_ = 0;
};

TEST_F(RenderModuleTest, TheScreenshotShowsSkyBoxAndUiWhereTheSceneHasThem) {
  frame("frame");
  const Rgb sky = at(640, 150), box = at(640, 400), badge = at(100, 100);
  EXPECT_GT(sky.b, sky.r);
  EXPECT_GT(sky.b, 180);
  EXPECT_GT(box.r, 120);
  EXPECT_LT(box.g, 50);
  EXPECT_LT(box.b, 50);
  // The blue badge is 100 px from the top-left corner, 100 px wide.
  EXPECT_EQ(badge.r, 0);
  EXPECT_EQ(badge.g, 0);
  EXPECT_EQ(badge.b, 255);
  EXPECT_NE(at(100, 160).b, 255);
  // A canvas group at alpha 0 hides its picture.
  const Rgb faded = at(1180, 620);
  EXPECT_FALSE(faded.r == 255 && faded.b == 255);
}

TEST_F(RenderModuleTest, AFilledImageIsCutAtItsFillAmount) {
  struct Case {
    float fill;
    int greenUntil;
  };
  // The bar spans x 830...1230 at y 60: a quarter is 100 px, three quarters 300 px.
  for (const Case c : {Case{0.25f, 930}, Case{0.75f, 1130}}) {
    SceneObject::findByPath("/Canvas/Bar")->getComponent<Image>()->fillAmount = c.fill;
    frame("fill");
    const Rgb inside = at(c.greenUntil - 5, 60), outside = at(c.greenUntil + 5, 60);
    EXPECT_EQ(inside.g, 255) << c.fill;
    EXPECT_EQ(inside.r, 0) << c.fill;
    EXPECT_NE(outside.g, 255) << c.fill;
  }
}

TEST_F(RenderModuleTest, HudMarkersFollowTheGlobalDrawingSwitch) {
  // The marker over the yellow pillar: its icon is drawn above the pillar's top.
  HudMarkerManager manager;
  manager.setDrawing(true);
  frame("markers_on");
  const std::vector<uint8_t> withMarkers = pixels_;
  manager.setDrawing(false);
  frame("markers_off");
  EXPECT_NE(withMarkers, pixels_);
  manager.setDrawing(true);
}

TEST_F(RenderModuleTest, QualityLevelsApplyAtOnce) {
  QualitySettings::setLevel(0);
  frame("low");
  const std::vector<uint8_t> low = pixels_;
  QualitySettings::setLevel(5);
  frame("high");
  EXPECT_NE(low, pixels_);  // shadows appear in the very next frame (smoothed edges too, on a GPU)
  QualitySettings::setLevel(3);
}

// Multisampling on the CPU shades every sample: a software rasteriser draws every level
// without it; a GPU multisamples at high.
TEST_F(RenderModuleTest, HighQualityMultisamplesOnlyOnAGpu) {
  Log::drain();
  const char* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  const bool software = RenderModule::rasterisesInSoftware(name ? name : "");
  QualitySettings::setLevel(5);
  frame("high_samples");
  if (software) {
    EXPECT_EQ(render_->frameSamples(), 1) << name;
  } else {
    EXPECT_GT(render_->frameSamples(), 1) << name;
  }
  QualitySettings::setLevel(3);
  frame("medium_samples");
  EXPECT_EQ(render_->frameSamples(), 1);
}

TEST(RenderModuleNames, TheCpuRasterisersAreKnownByTheirNames) {
  struct Case {
    const char* renderer;
    bool software;
  };
  for (const Case c : {Case{"llvmpipe (LLVM 15.0.6, 256 bits)", true}, Case{"softpipe", true},
                       Case{"Software Rasterizer", true}, Case{"GDI Generic", true}, Case{"LLVMPIPE", true},
                       Case{"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0-13-amd64)", false},
                       Case{"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
                       Case{"NVIDIA GeForce RTX 3060/PCIe/SSE2", false}, Case{"", false}})
    EXPECT_EQ(RenderModule::rasterisesInSoftware(c.renderer), c.software) << c.renderer;
}

TEST_F(RenderModuleTest, TheBusyIndicatorIsDrawnAtTheSizeOfItsStyle) {
  App::setBusyIndicator(false);
  frame("busy_off");
  const std::vector<uint8_t> plain = pixels_;
  // How far from the screen's centre the picture differs from the one without the indicator.
  auto reach = [&] {
    int farthest = 0;
    for (int y = 260; y < 460; ++y)
      for (int x = 540; x < 740; ++x) {
        const size_t i = (size_t(y) * width_ + x) * 4;
        int diff = 0;
        for (int c = 0; c < 3; ++c) diff += std::abs(int(pixels_[i + c]) - int(plain[i + c]));
        if (diff > 24) farthest = std::max(farthest, int(std::lround(std::hypot(x - 640.0, y - 360.0))));
      }
    return farthest;
  };
  App::setBusyIndicator(true);
  App::setBusyIndicatorStyle(App::BusyStyle::Small);
  frame("busy_small");
  const int small = reach();
  App::setBusyIndicatorStyle(App::BusyStyle::Large);
  frame("busy_large");
  const int large = reach();
  App::setBusyIndicator(false);
  App::setBusyIndicatorStyle(App::BusyStyle::Small);
  // Rings of 4 % and 8 % of the screen's 720 px, each with its dots' own size.
  EXPECT_NEAR(small, 33, 4);
  EXPECT_NEAR(large, 67, 6);
}

}  // namespace

// The layout keeps a canvas until something it reads changes: every kind of change is seen by
// the next frame's layout and hit test, and an unchanged canvas is not laid out again.

#include <gtest/gtest.h>

#include <functional>

#include "PointerProbe.h"
#include "UiTestScene.h"
#include "platform/Canvas.h"
#include "platform/CanvasGroup.h"
#include "platform/RectTransform.h"
#include "platform/SceneObject.h"
#include "platform/Text.h"

namespace {

RectTransform& rectOf(UiTestScene& scene, const std::string& path) {
  return *scene.object(path).getComponent<RectTransform>();
}

// The placement of this frame's layout, as drawing and hit tests read it (no fresh layout).
const UiNode* placed(UiTestScene& scene, const std::string& path) {
  return scene.ui().layout().find(&scene.object(path));
}

Vec2 centreIn(UiTestScene& scene, const std::string& path) {
  const UiNode* node = placed(scene, path);
  return node ? node->centre() : Vec2(-1);
}

TEST(UiLayoutChanges, EachKindOfChangeIsSeenByTheNextLayoutAndHitTest) {
  struct Case {
    const char* what;
    std::function<void(UiTestScene&)> change;
    Vec2 button;  // the button's centre after the change, pixels from the top left
  };
  // Before any change the button sits at (300, 420): the panel's centre.
  const Case cases[] = {
      {"own position",
       [](UiTestScene& s) {
         rectOf(s, "/Hud/Panel/Button").anchoredPosition = {40, 0};
       },
       {340, 420}},
      {"own anchors",
       [](UiTestScene& s) {
         rectOf(s, "/Hud/Panel/Button").anchorMin = {1, 1};
         rectOf(s, "/Hud/Panel/Button").anchorMax = {1, 1};
       },
       {400, 320}},
      {"own pivot",
       [](UiTestScene& s) {
         rectOf(s, "/Hud/Panel/Button").pivot = {0, 0};
       },
       {330, 390}},
      {"parent moved",
       [](UiTestScene& s) {
         rectOf(s, "/Hud/Panel").anchoredPosition = {500, 300};
       },
       {500, 420}},
      {"own size",
       [](UiTestScene& s) {
         rectOf(s, "/Hud/Panel/Button").pivot = {0, 0};
         s.frame();
         rectOf(s, "/Hud/Panel/Button").size = {100, 100};
       },
       {350, 370}},
      {"parent's pivot",
       [](UiTestScene& s) {
         rectOf(s, "/Hud/Panel").pivot = {0, 0};
       },
       {400, 320}},
      {"parent scaled",
       [](UiTestScene& s) {
         rectOf(s, "/Hud/Panel/Button").anchoredPosition = {40, 0};
         s.frame();
         s.object("/Hud/Panel").setLocalScale({2, 2, 1});
       },
       {380, 420}},
      {"parent turned",
       [](UiTestScene& s) {
         rectOf(s, "/Hud/Panel/Button").anchoredPosition = {50, 0};
         s.frame();
         s.object("/Hud/Panel").setLocalEulerAngles({0, 0, 90});
       },
       {300, 370}},
      {"reparented",
       [](UiTestScene& s) { s.object("/Hud/Panel/Button").setParent(&s.object("/Side/Dock"), false); },
       {1080, 520}},
      {"screen size", [](UiTestScene& s) { s.ui().setScreenSize(2560, 1440); }, {600, 840}},
  };
  for (const Case& c : cases) {
    UiTestScene scene("changes.json");
    ASSERT_EQ(centreIn(scene, "/Hud/Panel/Button"), Vec2(300, 420));
    c.change(scene);
    scene.frame();
    const std::string path = std::string(c.what) == "reparented" ? "/Side/Dock/Button" : "/Hud/Panel/Button";
    EXPECT_NEAR(centreIn(scene, path).x, c.button.x, 0.01f) << c.what;
    EXPECT_NEAR(centreIn(scene, path).y, c.button.y, 0.01f) << c.what;
    // The hit test of the next frame finds the button where it now is.
    auto* probe = scene.object("/Probe").getComponent<PointerProbe>();
    scene.pointer(PointerPhase::Down, c.button);
    EXPECT_EQ(probe->downs.size(), 1u) << c.what;
  }
}

TEST(UiLayoutChanges, SwitchingElementsOnAndOffIsSeenByTheNextFrame) {
  struct Case {
    const char* what;
    std::function<void(UiTestScene&)> change;
    const char* path;
    bool placed;
  };
  const Case cases[] = {
      {"object on", [](UiTestScene& s) { s.object("/Hud/Hidden").setActive(true); }, "/Hud/Hidden", true},
      {"object off", [](UiTestScene& s) { s.object("/Hud/Panel/Button").setActive(false); }, "/Hud/Panel/Button",
       false},
      {"parent off", [](UiTestScene& s) { s.object("/Hud/Panel").setActive(false); }, "/Hud/Panel/Label", false},
      {"canvas off", [](UiTestScene& s) { s.object("/Side").getComponent<Canvas>()->setEnabled(false); }, "/Side/Dock",
       false},
      {"new element",
       [](UiTestScene& s) { SceneObject::create("Badge", &s.object("/Side")).addComponent<RectTransform>(); },
       "/Side/Badge", true},
      {"destroyed",
       [](UiTestScene& s) {
         SceneObject::destroy(s.object("/Side/Dock"));
         s.frame();  // freed at the end of this frame
       },
       nullptr, false},
  };
  for (const Case& c : cases) {
    UiTestScene scene("changes.json");
    c.change(scene);
    scene.frame();
    if (c.path) {
      EXPECT_EQ(placed(scene, c.path) != nullptr, c.placed) << c.what;
    } else {
      EXPECT_EQ(scene.ui().layout().nodes().size(), 4u) << c.what;  // panel, button, label, bare
    }
  }
}

TEST(UiLayoutChanges, FadeAndSortingOrderAreSeenByTheNextFrame) {
  UiTestScene scene("changes.json");
  scene.object("/Hud/Panel").getComponent<CanvasGroup>()->alpha = 0.25f;
  scene.frame();
  EXPECT_FLOAT_EQ(placed(scene, "/Hud/Panel/Label")->alpha, 0.25f);
  // The side canvas goes below the HUD: its element is drawn first.
  scene.object("/Side").getComponent<Canvas>()->sortingOrder = -1;
  scene.frame();
  EXPECT_EQ(scene.ui().layout().nodes().front().object, &scene.object("/Side/Dock"));
}

TEST(UiLayoutChanges, AnUnchangedCanvasIsNotLaidOutAgain) {
  UiTestScene scene("changes.json");
  const UiLayout& layout = scene.ui().layout();
  const long afterLoad = layout.canvasLayouts();
  for (int i = 0; i < 10; ++i) scene.frame();
  scene.centreOf("/Hud/Panel/Button");
  scene.pointer(PointerPhase::Down, {300, 420});
  EXPECT_EQ(layout.canvasLayouts(), afterLoad);
  // A change in one canvas lays out that canvas only, once.
  rectOf(scene, "/Side/Dock").size = {100, 100};
  scene.frame();
  scene.frame();
  EXPECT_EQ(layout.canvasLayouts(), afterLoad + 1);
  // Text, colours and pictures do not move anything: no layout, the drawing reads them.
  scene.object("/Hud/Panel/Label").getComponent<Text>()->text = "a much longer label";
  scene.frame();
  EXPECT_EQ(layout.canvasLayouts(), afterLoad + 1);
  // A new screen size lays out both canvases.
  scene.ui().setScreenSize(640, 360);
  scene.frame();
  EXPECT_EQ(layout.canvasLayouts(), afterLoad + 3);
}

}  // namespace

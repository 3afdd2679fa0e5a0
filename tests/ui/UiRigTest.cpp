/*
 * Plays pointer events against fixture scenes and checks what reaches game code: key states, axes,
 * clicks and event positions. A test builds its own UiTestScene, looks up an element's centre and
 * sends it pointer events. Because each pointer call also runs one frame, the expectations after
 * it see the input of that very frame. Pointer positions count y down from the top left, while
 * positions handed to game code count y up from the bottom, so on the 720 px screen the two differ
 * by 720 - y.
 */
#include <gtest/gtest.h>

#include "PointerProbe.h"
#include "UiTestScene.h"
#include "platform/Input.h"
#include "platform/RectTransform.h"
#include "platform/Registry.h"
#include "platform/SceneObject.h"
#include "platform/TouchButton.h"
#include "platform/TouchStick.h"

// No test calls down, drag or up directly. Registering them as named operations lets a scene's
// event entries reach them by name, which is how the probe's lists get filled.
void PointerProbe::describe(ClassBuilder<PointerProbe>& c) {
  c.op("down", &PointerProbe::down).op("drag", &PointerProbe::drag).op("up", &PointerProbe::up);
}

namespace {

TEST(UiLayout, AnchoredElementsScaleFromTheReferenceResolution) {
  struct Case {
    int width, height;
    Vec2 brake;
  };
  // Bottom-right anchor, 100 px in from each edge of 1280x720, scaled with the screen.
  for (const Case c : {Case{1280, 720, {1180, 620}}, Case{2560, 1440, {2360, 1240}}, Case{640, 360, {590, 310}}}) {
    // The screen size is set while the scene is built, so each size needs a new one. At 2560x1440
    // the factor is 2: the 100 px inset becomes 200, giving 2560 - 200 = 2360 and 1440 - 200 =
    // 1240.
    UiTestScene scene("rig.json", c.width, c.height);
    const Vec2 at = scene.centreOf("/Canvas/Brake");
    EXPECT_NEAR(at.x, c.brake.x, 0.01f) << c.width;
    EXPECT_NEAR(at.y, c.brake.y, 0.01f) << c.width;
  }
}

TEST(UiLayout, GameCodeReadsTheElementsScreenPointWithTheOriginBottomLeft) {
  UiTestScene scene("rig.json");
  auto* rt = scene.object("/Canvas/Wheel").getComponent<RectTransform>();
  EXPECT_EQ(rt->screenPoint(), Vec2(200, 200));
  // Unlike the point, the rect keeps y from the top, as left, top, right, bottom. Its middle is
  // (200, 520), which screenPoint reports as 720 - 520 = 200.
  EXPECT_EQ(rt->screenRect(), Vec4(100, 420, 300, 620));
}

TEST(TouchRig, PressingATouchButtonWithTheMouseHoldsItsKeyUntilReleased) {
  UiTestScene scene("rig.json");
  const Vec2 brake = scene.centreOf("/Canvas/Brake");
  // Key state is read through static calls, so this also rules out a key still held from before
  // the press.
  EXPECT_FALSE(Input::getKey(KeyCode::LeftShift));
  scene.pointer(PointerPhase::Down, brake);
  EXPECT_TRUE(Input::getKey(KeyCode::LeftShift));
  // True only in the frame of the press, which pointer() has just run; one more frame clears it
  // while the key stays held.
  EXPECT_TRUE(Input::getKeyDown(KeyCode::LeftShift));
  EXPECT_TRUE(scene.object("/Canvas/Brake").getComponent<TouchButton>()->pressed);
  scene.frame();
  EXPECT_TRUE(Input::getKey(KeyCode::LeftShift));
  EXPECT_FALSE(Input::getKeyDown(KeyCode::LeftShift));
  // Sliding off the button keeps it held, as a finger would; lifting releases it.
  scene.pointer(PointerPhase::Drag, brake + Vec2(-300, 0));
  EXPECT_TRUE(Input::getKey(KeyCode::LeftShift));
  scene.pointer(PointerPhase::Up, brake + Vec2(-300, 0));
  EXPECT_FALSE(Input::getKey(KeyCode::LeftShift));
  // The release edge lasts one frame as well, so it has to be read before another frame runs.
  EXPECT_TRUE(Input::getKeyUp(KeyCode::LeftShift));
}

TEST(TouchRig, TwoFingersOnTheSameKeyReleaseItOnlyWhenBothLift) {
  UiTestScene scene("rig.json");
  const Vec2 brake = scene.centreOf("/Canvas/Brake");
  // Different ids make these two separate fingers; the default id 0 for both would be a single
  // one.
  scene.pointer(PointerPhase::Down, brake, 1);
  scene.pointer(PointerPhase::Down, brake + Vec2(10, 10), 2);
  scene.pointer(PointerPhase::Up, brake, 1);
  EXPECT_TRUE(Input::getKey(KeyCode::LeftShift));
  scene.pointer(PointerPhase::Up, brake, 2);
  EXPECT_FALSE(Input::getKey(KeyCode::LeftShift));
}

TEST(TouchRig, ATouchButtonSwitchedOffWhileHeldLetsGoOfItsKey) {
  UiTestScene scene("rig.json");
  scene.pointer(PointerPhase::Down, scene.centreOf("/Canvas/Brake"));
  scene.object("/Canvas/Brake").setActive(false);
  // No Up event is sent, so the release can only come from the button going inactive.
  scene.frame();
  EXPECT_FALSE(Input::getKey(KeyCode::LeftShift));
}

TEST(UiInput, AButtonClicksOnlyWhenPressAndReleaseLandOnIt) {
  struct Case {
    // Counted from the press point, not from the button's centre: {5, 10} releases at (30, 35)
    // from the centre, still on the button.
    Vec2 releaseOffset;
    bool clicks;
  };
  for (const Case c : {Case{{0, 0}, true}, Case{{5, 10}, true}, Case{{400, 300}, false}}) {
    UiTestScene scene("rig.json");
    // The pause button's centre is covered by a picture without a handler; press its lower
    // right part.
    const Vec2 press = scene.centreOf("/Canvas/Pause") + Vec2(25, 25);
    scene.pointer(PointerPhase::Down, press);
    // The press alone must not click; the panel changes only on release.
    EXPECT_TRUE(scene.object("/Panel").activeSelf());
    scene.pointer(PointerPhase::Up, press + c.releaseOffset);
    // A click switches the panel off, so its active state is the opposite of clicks.
    EXPECT_EQ(scene.object("/Panel").activeSelf(), !c.clicks) << c.releaseOffset.x;
  }
}

TEST(UiInput, ThePictureOnTopTakesThePressEvenWithoutAHandler) {
  UiTestScene scene("rig.json");
  const Vec2 cover = scene.centreOf("/Canvas/Cover");
  scene.pointer(PointerPhase::Down, cover);
  scene.pointer(PointerPhase::Up, cover);
  // Were the press passed on to the pause button underneath, the panel would be off now.
  EXPECT_TRUE(scene.object("/Panel").activeSelf());
}

TEST(UiInput, AHigherCanvasBlocksTheOnesBelowWhileItsElementIsOn) {
  UiTestScene scene("rig.json");
  scene.object("/Overlay/Blocker").setActive(true);
  const Vec2 brake = scene.centreOf("/Canvas/Brake");
  scene.pointer(PointerPhase::Down, brake);
  EXPECT_FALSE(Input::getKey(KeyCode::LeftShift));
  // Ends the blocked press, so that the Down further on starts a new one for the same pointer id.
  scene.pointer(PointerPhase::Up, brake);
  scene.object("/Overlay/Blocker").setActive(false);
  scene.frame();
  scene.pointer(PointerPhase::Down, brake);
  EXPECT_TRUE(Input::getKey(KeyCode::LeftShift));
}

TEST(UiInput, EventTriggerGetsDownDragAndUpWithPositionsFromTheBottomLeft) {
  UiTestScene scene("rig.json");
  // The probe sits on its own object, so the wheel's events have to be routed across to it.
  auto* probe = scene.object("/Probe").getComponent<PointerProbe>();
  const Vec2 wheel = scene.centreOf("/Canvas/Wheel");  // (200, 520) from the top left
  scene.pointer(PointerPhase::Down, wheel + Vec2(50, 0));
  scene.pointer(PointerPhase::Drag, wheel + Vec2(50, -40));
  // x = 600 is far outside the wheel's 100 to 300, yet the drag still belongs to the element that
  // took the press.
  scene.pointer(PointerPhase::Drag, wheel + Vec2(400, -40));  // dragging on outside the wheel
  scene.pointer(PointerPhase::Up, wheel + Vec2(400, -40));
  ASSERT_EQ(probe->downs.size(), 1u);
  ASSERT_EQ(probe->drags.size(), 2u);
  ASSERT_EQ(probe->ups.size(), 1u);
  // The wheel's centre plus 50 gives x = 250, and y is 720 - 520 = 200. The drag 40 px up the
  // screen reads 720 - 480 = 240.
  EXPECT_EQ(probe->downs[0], Vec2(250, 200));
  EXPECT_EQ(probe->drags[0], Vec2(250, 240));
  EXPECT_EQ(probe->ups[0], Vec2(600, 240));
}

TEST(UiInput, ATurnedElementIsHitWhereItIsDrawn) {
  UiTestScene scene("rig.json");
  SceneObject& wheel = scene.object("/Canvas/Wheel");
  auto* rt = wheel.getComponent<RectTransform>();
  // Before the turn the bar reaches 100 px sideways and 20 px up and down; after it, 20 and 100.
  // So an offset of (80, 0) must miss and (0, 80) must hit.
  rt->size = {200, 40};  // a bar, turned upright
  wheel.setLocalEulerAngles({0, 0, 90});
  scene.frame();
  auto* probe = scene.object("/Probe").getComponent<PointerProbe>();
  const Vec2 centre = scene.centreOf("/Canvas/Wheel");
  scene.pointer(PointerPhase::Down, centre + Vec2(80, 0));  // on the bar before turning, not after
  scene.pointer(PointerPhase::Up, centre + Vec2(80, 0));
  EXPECT_TRUE(probe->downs.empty());
  scene.pointer(PointerPhase::Down, centre + Vec2(0, 80));
  EXPECT_EQ(probe->downs.size(), 1u);
}

TEST(TouchRig, TouchStickFeedsItsAxesFromTheFingersOffset) {
  UiTestScene scene("rig.json");
  const Vec2 stick = scene.centreOf("/Canvas/Stick");
  scene.pointer(PointerPhase::Down, stick);
  scene.pointer(PointerPhase::Drag, stick + Vec2(50, -100));  // right and fully up
  // The offset is 111.8 px long and comes out as a vector of length 1: 50 / 111.8 = 0.447 and 100
  // / 111.8 = 0.894. The y sign flips because up on the screen is negative.
  EXPECT_NEAR(Input::getAxis("Horizontal"), 0.447f, 0.01f);
  EXPECT_NEAR(Input::getAxis("Vertical"), 0.894f, 0.01f);
  EXPECT_NEAR(scene.object("/Canvas/Stick").getComponent<TouchStick>()->value.y, 0.894f, 0.01f);
  scene.pointer(PointerPhase::Up, stick);
  EXPECT_EQ(Input::getAxis("Horizontal"), 0.0f);
  EXPECT_EQ(Input::getAxis("Vertical"), 0.0f);
}

TEST(TouchRig, DraggingOnTheGameViewFeedsTheLookAxesForOneFrame) {
  UiTestScene scene("rig.json");
  scene.pointer(PointerPhase::Down, {640, 300});
  scene.pointer(PointerPhase::Drag, {660, 290});
  // The finger moved 20 px right and 10 px up, and each pixel counts 0.1.
  EXPECT_NEAR(Input::getAxis("Mouse X"), 2.0f, 1e-4f);
  EXPECT_NEAR(Input::getAxis("Mouse Y"), 1.0f, 1e-4f);
  scene.frame();
  // The finger is still down but has not moved in this frame, so the axis must not keep the last
  // delta.
  EXPECT_EQ(Input::getAxis("Mouse X"), 0.0f);
}

}  // namespace

namespace {

// Hidden on-screen controls are faded out: they take a press only where no other element does.
TEST(TouchRig, AFadedOutButtonTakesOnlyAPressNothingElseTakes) {
  UiTestScene scene("faded_rig.json");
  const Vec2 brake = scene.centreOf("/Canvas/Controls/Brake");
  // Over the button below it, the click goes through.
  scene.pointer(PointerPhase::Down, brake);
  EXPECT_FALSE(Input::getKey(KeyCode::LeftShift));
  scene.pointer(PointerPhase::Up, brake);
  // The panel going off shows that the lower button got both the press and the release, not just
  // that the faded one stayed out.
  EXPECT_FALSE(scene.object("/Panel").activeSelf());
  // Beside it, over open view, the faded key takes the press and holds its key.
  const Vec2 beside = brake + Vec2(-80, -80);
  scene.pointer(PointerPhase::Down, beside);
  EXPECT_TRUE(Input::getKey(KeyCode::LeftShift));
  scene.pointer(PointerPhase::Up, beside);
  EXPECT_FALSE(Input::getKey(KeyCode::LeftShift));
}

}  // namespace

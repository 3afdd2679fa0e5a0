// Where the HUD markers are drawn: inside the free part of the view, held at its edge with an
// arrow when their place is off screen or behind the camera, labels stacked.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/HudMarkerManager.h"

namespace {

using Placement = HudMarkerManager::Placement;

const Vec2 kScreen(1280, 720);
const Vec4 kInsets(300, 110, 290, 0);  // controls down both sides, the top bar
constexpr float kPin = 48, kMargin = 12;
const Vec2 kLabel(120, 20);

// Clip coordinates of a screen point (pixels, origin top left) at depth w.
Vec4 clipAt(Vec2 screen, float w = 10) {
  return {(screen.x / kScreen.x * 2 - 1) * w, (1 - screen.y / kScreen.y * 2) * w, 0, w};
}

std::vector<Placement> place(const std::vector<Vec4>& clips, Vec4 insets = kInsets) {
  return HudMarkerManager::place(clips, std::vector<Vec2>(clips.size(), kLabel), kScreen, insets, kPin, kMargin);
}

// Inside the free area, with room for the pin above and the label below.
void expectFree(const Placement& p, Vec4 insets = kInsets) {
  EXPECT_GE(p.label.x, insets.x) << p.pin.x;
  EXPECT_LE(p.label.z, kScreen.x - insets.z) << p.pin.x;
  EXPECT_GE(p.pin.y - kPin, insets.y) << p.pin.y;
  EXPECT_LE(p.label.w, kScreen.y - insets.w) << p.pin.y;
}

TEST(HudMarkerPlacement, AMarkerInTheFreeViewStandsOnItsPlace) {
  const auto placed = place({clipAt({640, 400})});
  ASSERT_EQ(placed.size(), 1u);
  EXPECT_FALSE(placed[0].atEdge);
  EXPECT_NEAR(placed[0].pin.x, 640, 0.01f);
  EXPECT_NEAR(placed[0].pin.y, 400, 0.01f);
  EXPECT_NEAR(placed[0].label.y, 402, 0.01f) << "the label hangs under the pin's tip";
}

TEST(HudMarkerPlacement, OffScreenBehindControlsOrBehindTheCameraItIsHeldAtTheEdgeWithItsArrow) {
  struct Case {
    const char* what;
    Vec4 clip;
    float arrowDegrees;  // clockwise from up
    float tolerance;
  };
  const Case cases[] = {
      {"far right, level with the centre", clipAt({4000, 415}), 90, 2},
      {"far left", clipAt({-3000, 415}), -90, 2},
      {"under the right-hand controls", clipAt({1200, 415}), 90, 2},
      {"above, behind the top bar", clipAt({640, 40}), 0, 5},
      {"behind the camera, to the left", Vec4(-5, 0, 0, -10), -90, 15},
  };
  for (const Case& c : cases) {
    const auto placed = place({c.clip});
    ASSERT_EQ(placed.size(), 1u);
    const Placement& p = placed[0];
    EXPECT_TRUE(p.atEdge) << c.what;
    EXPECT_NEAR(p.arrowDegrees, c.arrowDegrees, c.tolerance) << c.what;
    expectFree(p);
  }
  // Straight behind: at the bottom edge, pointing down.
  const auto behind = place({Vec4(0, 0, 0, -10)});
  EXPECT_TRUE(behind[0].atEdge);
  EXPECT_NEAR(std::abs(behind[0].arrowDegrees), 180, 1);
  EXPECT_GT(behind[0].pin.y, 500);
}

TEST(HudMarkerPlacement, HiddenControlsLeaveTheSidesToTheMarkers) {
  const Vec4 topBarOnly(0, 110, 0, 0);
  const auto placed = place({clipAt({1200, 415})}, topBarOnly);
  EXPECT_FALSE(placed[0].atEdge);
  EXPECT_NEAR(placed[0].pin.x, 1200, 0.01f);
}

TEST(HudMarkerPlacement, OverlappingLabelsStackInsteadOfCoveringEachOther) {
  const auto placed = place({clipAt({640, 400}), clipAt({650, 405}), clipAt({630, 398}), clipAt({900, 400})});
  ASSERT_EQ(placed.size(), 4u);
  for (size_t i = 0; i < placed.size(); ++i)
    for (size_t j = i + 1; j < placed.size(); ++j) {
      const Vec4 a = placed[i].label, b = placed[j].label;
      EXPECT_FALSE(a.x < b.z && b.x < a.z && a.y < b.w && b.y < a.w) << i << " and " << j << " overlap";
    }
  EXPECT_NEAR(placed[3].label.y, 402, 0.01f) << "a label with room keeps its place";
  EXPECT_NEAR(placed[1].pin.x, 650, 0.01f) << "only the labels move, the pins stay on their places";
}

TEST(HudMarkerPlacement, AScreenTooSmallForTheInsetsStillPlacesEveryMarkerOnIt) {
  const auto placed = HudMarkerManager::place({clipAt({640, 400}), Vec4(1, 1, 0, -1)}, {kLabel, kLabel}, Vec2(320, 240),
                                              kInsets, kPin, kMargin);
  ASSERT_EQ(placed.size(), 2u);
  for (const Placement& p : placed) {
    EXPECT_TRUE(std::isfinite(p.pin.x) && std::isfinite(p.pin.y));
    EXPECT_GE(p.pin.x, 0);
    EXPECT_LE(p.pin.x, 320);
  }
}

}  // namespace

/*
 * Plays one row of a fixed table per broken stone: the count before the break picks the row, which
 * arms the next stone, swaps the markers, moves the water and sinks a group of extra pieces. The
 * tweens are started and not waited for, so a row's motions run side by side. An index of -1 means
 * there is nothing to arm or show, which is how the last row ends the chain.
 */
#include "missions/breakstones.h"

#include "platform/BoxCollider.h"
#include "platform/HudMarker.h"
#include "platform/Log.h"
#include "platform/MeshCollider.h"
#include "platform/Registry.h"
#include "platform/SceneObject.h"
#include "platform/Tween.h"

namespace {
constexpr Vec3 kWaterTilt{90.00001f, 0.0f, -30.0f};
using C = StoneStage::Collider;
}  // namespace

// The row index is the stone just broken, so row 0 hides marker 0 and arms stone 1. The extra
// ranges include both ends and do not overlap: 0-4, 5-8 and 9-13 use up the 14 pieces.
const std::array<StoneStage, 3> breakstones::stages{{
    {.nextStone = 1,
     .nextCollider = C::Mesh,
     .markerShown = 1,
     .waterPosition = {638.78f, 7.6f, -145.77f},
     .waterRotation = kWaterTilt,
     .waterScale = {550.6304f, 556.2758f, 5.751059f},
     .waterSeconds = 1,
     .firstExtra = 0,
     .lastExtra = 4,
     .extraY = -5,
     .logLine = "1",
     .logBeforeExtras = true,
     .markerHidden = 0},
    {.nextStone = 2,
     .nextCollider = C::Box,
     .markerShown = 2,
     .waterPosition = {646.49f, 7.6f, -172.38f},
     .waterRotation = kWaterTilt,
     .waterScale = {585.8765f, 550.0803f, 5.751059f},
     .waterSeconds = 3,
     .firstExtra = 5,
     .lastExtra = 8,
     .extraY = -3,
     .logLine = "2",
     .logBeforeExtras = false,
     .markerHidden = 1},
    {.nextStone = -1,
     .nextCollider = C::None,
     .markerShown = -1,
     .waterPosition = {615.6f, 7.6f, -227.33f},
     .waterRotation = kWaterTilt,
     .waterScale = {584.4374f, 676.1397f, 5.751059f},
     .waterSeconds = 3,
     .firstExtra = 9,
     .lastExtra = 13,
     .extraY = -3,
     .logLine = "2",
     .logBeforeExtras = false,
     .markerHidden = 2},
}};

void breakstones::advanceStage(int countBefore) {
  // Counts 0 to 2 have a row; a further break, with 3 or more before it, changes nothing here.
  if (countBefore < 0 || countBefore >= static_cast<int>(stages.size())) return;
  const StoneStage& s = stages[countBefore];
  enableNextStone(s);
  marker(s.markerShown, true);
  moveWater(s);
  if (s.logBeforeExtras) {
    Log::line(s.logLine);
    sinkExtras(s);
  } else {
    sinkExtras(s);
    Log::line(s.logLine);
  }
  marker(s.markerHidden, false);
}

void breakstones::enableNextStone(const StoneStage& s) {
  if (s.nextStone < 0) return;
  SceneObject* stone = entry(stones, s.nextStone, "stones");
  if (!stone) return;
  Component* collider = nullptr;
  if (s.nextCollider == C::Mesh) collider = stone->getComponent<MeshCollider>();
  if (s.nextCollider == C::Box) collider = stone->getComponent<BoxCollider>();
  // A stone without the collider its row names is reported and stays unarmed, while the rest of
  // the stage still plays.
  if (refs_.need(*this, collider, s.nextCollider == C::Mesh ? "stones' MeshCollider" : "stones' BoxCollider"))
    collider->setEnabled(true);
}

void breakstones::moveWater(const StoneStage& s) {
  if (!refs_.need(*this, water, "water")) return;
  // The three tweens share one duration, so position, tilt and size arrive together. The targets
  // are absolute, so the end pose does not depend on where the water was.
  Tween::localMove(*water, s.waterPosition, s.waterSeconds).setEase(Ease::Linear);
  Tween::localRotate(*water, s.waterRotation, s.waterSeconds).setEase(Ease::Linear);
  Tween::localScale(*water, s.waterScale, s.waterSeconds).setEase(Ease::Linear);
}

void breakstones::sinkExtras(const StoneStage& s) {
  for (int i = s.firstExtra; i <= s.lastExtra; ++i)
    if (SceneObject* piece = entry(extrastones, i, "extrastones"))
      Tween::localMoveY(*piece, s.extraY, 1.0f).setEase(Ease::Linear);
}

void breakstones::marker(int index, bool shown) {
  if (index < 0) return;
  HudMarker* m = entry(h, index, "h");
  if (!m) return;
  if (shown)
    m->show();
  else
    m->hide();
}

void breakstones::describe(ClassBuilder<breakstones>& c) {
  describeDrill(c);
  c.field("water", &breakstones::water)
      .field("stones", &breakstones::stones)
      .field("extrastones", &breakstones::extrastones)
      .field("h", &breakstones::h);
}

#pragma once
// Single use: moves one pipe section into place; `total` sections fill the bar, and the
// entering object keeps its tag.

#include "missions/PlaceOnce.h"
#include "platform/Math.h"

class PipeLinePicking : public PlaceOnce<PipeLinePicking> {
 public:
  SceneObject* obj = nullptr;         // turned by angleSet
  SceneObject* disableobj = nullptr;  // its tween animation is switched off by disable
  Vec3 v{0.0f};                       // local Euler angles for angleSet, degrees
  float total = 6;                    // sections for a full bar

  static constexpr bool kTakesEntering = false;                     // the entering object keeps its tag
  float fill() const { return static_cast<float>(count) / total; }  // the bar after the move
  // Sets obj's local Euler angles to v at once.
  void angleSet();
  // Switches off the tween animation on disableobj.
  void disable();
  static void describe(ClassBuilder<PipeLinePicking>& c);
};

extern template class PlaceOnce<PipeLinePicking>;

#pragma once
// The global switch that turns the drawing of all HUD markers on or off.

#include "platform/Component.h"
#include "platform/Math.h"

template <class T>
class ClassBuilder;

class HudMarkerManager : public Component {
 public:
  bool drawing = true;

  void setDrawing(bool on);
  bool isDrawing() const { return drawing; }
  void awake() override { setDrawing(drawing); }
  // The switch as the renderer sees it (true when no manager exists).
  static bool globalDrawing();

  static void describe(ClassBuilder<HudMarkerManager>& c);
};

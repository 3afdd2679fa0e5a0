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
  // The screen edges covered by controls and bars, in pixels from each edge (left, top, right,
  // bottom): markers are kept inside the rest.
  static void setKeepOut(Vec4 insets);
  static Vec4 keepOut();

  static void describe(ClassBuilder<HudMarkerManager>& c);
};

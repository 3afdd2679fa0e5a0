#pragma once
// The global switch that turns the drawing of all HUD markers on or off.

#include <vector>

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

  // Where a shown marker is drawn (screen pixels, origin top left).
  struct Placement {
    Vec2 pin{0.0f};             // the pin's tip, with the pin standing above it
    bool atEdge = false;        // off screen or behind the camera: held at the free area's edge
    float arrowDegrees = 0.0f;  // at the edge: the way to the marker, clockwise from up
    Vec4 label{0.0f};           // the label (left, top, right, bottom), below the pin
  };
  // Places markers from their clip-space positions and label sizes inside the screen less the
  // insets (left, top, right, bottom): overlapping labels stack downwards.
  static std::vector<Placement> place(const std::vector<Vec4>& clips, const std::vector<Vec2>& labelSizes, Vec2 screen,
                                      Vec4 insets, float pinHeight, float margin);

  static void describe(ClassBuilder<HudMarkerManager>& c);
};

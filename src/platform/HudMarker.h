#pragma once
// A world-space waypoint marker drawn over the game view with its distance.

#include <string>

#include "platform/Component.h"
#include "platform/Math.h"

template <class T>
class ClassBuilder;

class HudMarker : public Component {
 public:
  std::string label = "";
  bool shown = false;

  void show() { shown = true; }
  void hide() { shown = false; }

  static void describe(ClassBuilder<HudMarker>& c);
};

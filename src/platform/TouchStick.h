#pragma once
// An on-screen stick that feeds two named axes.

#include <string>

#include "platform/Component.h"
#include "platform/Math.h"

template <class T>
class ClassBuilder;

class TouchStick : public Component {
 public:
  std::string axisX = "Horizontal";
  std::string axisY = "Vertical";

  Vec2 value{0.0f};

  static void describe(ClassBuilder<TouchStick>& c);
};

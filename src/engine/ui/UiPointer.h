#pragma once
// A pointer event on the screen: the mouse, one finger, or the headless driver.

#include "platform/Math.h"

enum class PointerPhase { Down, Drag, Up };

struct PointerEvent {
  int pointer = 0;  // 0 = mouse / driver; fingers count from 1
  PointerPhase phase = PointerPhase::Down;
  Vec2 position{0, 0};  // screen pixels, origin top left, y down
};

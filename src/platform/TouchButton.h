#pragma once
// An on-screen button that holds a key code while pressed.

#include "platform/Component.h"
#include "platform/Math.h"

template <class T>
class ClassBuilder;

class TouchButton : public Component {
 public:
  int key = 0;  // key code held while pressed

  bool pressed = false;

  // Whether the game shows the on-screen controls now (true unless a switch hides them).
  static bool rigShown();
  static void setRigShown(bool shown);

  static void describe(ClassBuilder<TouchButton>& c);
};

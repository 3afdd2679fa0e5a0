#pragma once
// A root of UI elements drawn over the game view in sorting order.

#include "platform/Component.h"
#include "platform/Math.h"

template <class T>
class ClassBuilder;

class Canvas : public Component {
 public:
  int sortingOrder = 0;  // higher draws above

  static void describe(ClassBuilder<Canvas>& c);
};

#pragma once
// Fades every UI element below it.

#include "platform/Component.h"
#include "platform/Math.h"

template <class T>
class ClassBuilder;

class CanvasGroup : public Component {
 public:
  float alpha = 1.0f;  // 0...1

  static void describe(ClassBuilder<CanvasGroup>& c);
};

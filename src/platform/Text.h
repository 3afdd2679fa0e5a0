/*
 * Keeps a label's content and look in public fields, changed without setters.
 */
#pragma once
// A UI text label.

#include <string>

#include "platform/Component.h"
#include "platform/Math.h"

// Declaration is enough here: describe() takes only a reference.
template <class T>
class ClassBuilder;

class Text : public Component {
 public:
  std::string text = "";
  int fontSize = 24;  // pixels
  Color color = Color(1.0f);

  static void describe(ClassBuilder<Text>& c);
};

#pragma once
// A test component that records the pointer events an EventTrigger passes to it.

#include <vector>

#include "platform/Component.h"
#include "platform/EventTrigger.h"

template <class T>
class ClassBuilder;

class PointerProbe : public Component {
 public:
  std::vector<Vec2> downs, drags, ups;

  void down() { downs.push_back(EventTrigger::current().position); }
  void drag() { drags.push_back(EventTrigger::current().position); }
  void up() { ups.push_back(EventTrigger::current().position); }

  static void describe(ClassBuilder<PointerProbe>& c);
};

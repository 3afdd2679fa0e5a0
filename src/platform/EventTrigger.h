#pragma once
// Pointer events on a UI element: down, drag and up, with the pointer position.

#include "platform/Component.h"
#include "platform/EventList.h"
#include "platform/Math.h"

template <class T>
class ClassBuilder;

class EventTrigger : public Component {
 public:
  EventList pointerDown = {};
  EventList drag = {};
  EventList pointerUp = {};

  struct PointerEvent {
    Vec2 position{0.0f};  // screen pixels, origin bottom left, as the UI places things
    Vec2 delta{0.0f};
  };
  // The event being delivered (valid inside the event lists' calls).
  static const PointerEvent& current() { return current_; }
  void deliverDown(const PointerEvent& e) {
    current_ = e;
    pointerDown.invoke();
  }
  void deliverDrag(const PointerEvent& e) {
    current_ = e;
    drag.invoke();
  }
  void deliverUp(const PointerEvent& e) {
    current_ = e;
    pointerUp.invoke();
  }

 private:
  static PointerEvent current_;

 public:
  static void describe(ClassBuilder<EventTrigger>& c);
};

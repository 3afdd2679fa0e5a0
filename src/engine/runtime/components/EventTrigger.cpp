/*
 * Registers the three pointer events and defines current_, a single static event that all triggers
 * share.
 */
#include "platform/EventTrigger.h"

#include "platform/Registry.h"

EventTrigger::PointerEvent EventTrigger::current_;

void EventTrigger::describe(ClassBuilder<EventTrigger>& c) {
  c.field("pointerDown", &EventTrigger::pointerDown);
  c.field("drag", &EventTrigger::drag);
  c.field("pointerUp", &EventTrigger::pointerUp);
}

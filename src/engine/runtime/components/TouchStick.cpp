/*
 * Registers the names axisX and axisY for the stick's two axes.
 */
#include "platform/TouchStick.h"

#include "platform/Registry.h"

void TouchStick::describe(ClassBuilder<TouchStick>& c) {
  c.field("axisX", &TouchStick::axisX);
  c.field("axisY", &TouchStick::axisY);
}

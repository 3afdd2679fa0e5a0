/*
 * Registers the marker's label and its shown flag by name.
 */
#include "platform/HudMarker.h"

#include "platform/Registry.h"

void HudMarker::describe(ClassBuilder<HudMarker>& c) {
  c.field("label", &HudMarker::label);
  c.field("shown", &HudMarker::shown);
}

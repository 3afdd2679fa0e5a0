#include "platform/HudMarkerManager.h"

#include "platform/Registry.h"

namespace {
bool gDrawing = true;
}

void HudMarkerManager::setDrawing(bool on) {
  drawing = on;
  gDrawing = on;
}

bool HudMarkerManager::globalDrawing() { return gDrawing; }

void HudMarkerManager::describe(ClassBuilder<HudMarkerManager>& c) { c.field("drawing", &HudMarkerManager::drawing); }

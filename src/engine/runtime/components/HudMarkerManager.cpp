#include "platform/HudMarkerManager.h"

#include "platform/Registry.h"

namespace {
bool gDrawing = true;
Vec4 gKeepOut(0.0f);
}  // namespace

void HudMarkerManager::setDrawing(bool on) {
  drawing = on;
  gDrawing = on;
}

bool HudMarkerManager::globalDrawing() { return gDrawing; }

void HudMarkerManager::setKeepOut(Vec4 insets) { gKeepOut = insets; }

Vec4 HudMarkerManager::keepOut() { return gKeepOut; }

void HudMarkerManager::describe(ClassBuilder<HudMarkerManager>& c) { c.field("drawing", &HudMarkerManager::drawing); }

/*
 * Keeps the marks in step with the mode: after a load or a save, mark asks TouchControlsMode for
 * the current one.
 */
#include "frontend/TouchControlsSetting.h"

#include "platform/Registry.h"
#include "platform/SceneObject.h"
#include "progress/TouchControlsMode.h"

void TouchControlsSetting::start() {
  TouchControlsMode::load();
  mark();
}

void TouchControlsSetting::choose(int mode) {
  TouchControlsMode::save(mode);
  mark();
}

// Empty entries are skipped, and a mode with no entry in the list switches every mark off.
void TouchControlsSetting::mark() {
  const int mode = TouchControlsMode::current();
  for (size_t i = 0; i < marks.size(); ++i)
    if (marks[i]) marks[i]->setActive(static_cast<int>(i) == mode);
}

void TouchControlsSetting::describe(ClassBuilder<TouchControlsSetting>& c) {
  c.field("marks", &TouchControlsSetting::marks).op("choose", &TouchControlsSetting::choose);
}

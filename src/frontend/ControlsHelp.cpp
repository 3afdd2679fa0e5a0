#include "frontend/ControlsHelp.h"

#include "platform/Registry.h"
#include "platform/Text.h"
#include "progress/Bindings.h"

void ControlsHelp::start() {
  if (refs_.need(*this, keys, "keys")) keys->text = Bindings::load().summary();
}

void ControlsHelp::describe(ClassBuilder<ControlsHelp>& c) { c.field("keys", &ControlsHelp::keys); }

/*
 * Compares the bindings' generation with the one last listed on every update, and rewrites the
 * label from the save only when the two differ.
 */
#include "frontend/ControlsHelp.h"

#include "platform/Registry.h"
#include "platform/Text.h"
#include "progress/Bindings.h"

void ControlsHelp::start() { list(); }

void ControlsHelp::update() {
  if (listed_ != Bindings::generation()) list();
}

void ControlsHelp::list() {
  listed_ = Bindings::generation();
  if (refs_.need(*this, keys, "keys")) keys->text = Bindings::load().summary();
}

void ControlsHelp::describe(ClassBuilder<ControlsHelp>& c) { c.field("keys", &ControlsHelp::keys); }

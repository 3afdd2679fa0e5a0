/*
 * Registers the button's key and keeps one shown flag, initially true, shared by all touch
 * buttons.
 */
#include "platform/TouchButton.h"

#include "platform/Registry.h"

namespace {
bool gRigShown = true;
}

bool TouchButton::rigShown() { return gRigShown; }

void TouchButton::setRigShown(bool shown) { gRigShown = shown; }

void TouchButton::describe(ClassBuilder<TouchButton>& c) { c.field("key", &TouchButton::key); }

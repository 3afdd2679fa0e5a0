#include "platform/TouchButton.h"

#include "platform/Registry.h"

void TouchButton::describe(ClassBuilder<TouchButton>& c) { c.field("key", &TouchButton::key); }

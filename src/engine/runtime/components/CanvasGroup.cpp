/*
 * Registers alpha, the one field a canvas group describes.
 */
#include "platform/CanvasGroup.h"

#include "platform/Registry.h"

void CanvasGroup::describe(ClassBuilder<CanvasGroup>& c) { c.field("alpha", &CanvasGroup::alpha); }

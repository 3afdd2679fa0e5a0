/*
 * Registers sortingOrder, the one field a canvas describes.
 */
#include "platform/Canvas.h"

#include "platform/Registry.h"

void Canvas::describe(ClassBuilder<Canvas>& c) { c.field("sortingOrder", &Canvas::sortingOrder); }

/*
 * Registers the two anchors, the position relative to them, the size and the pivot under their own
 * names.
 */
#include "platform/RectTransform.h"

#include "platform/Registry.h"

void RectTransform::describe(ClassBuilder<RectTransform>& c) {
  c.field("anchorMin", &RectTransform::anchorMin);
  c.field("anchorMax", &RectTransform::anchorMax);
  c.field("anchoredPosition", &RectTransform::anchoredPosition);
  c.field("size", &RectTransform::size);
  c.field("pivot", &RectTransform::pivot);
}

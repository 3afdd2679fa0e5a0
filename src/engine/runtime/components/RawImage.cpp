/*
 * Registers the texture and its colour by name.
 */
#include "platform/RawImage.h"

#include "platform/Registry.h"

void RawImage::describe(ClassBuilder<RawImage>& c) {
  c.field("texture", &RawImage::texture);
  c.field("color", &RawImage::color);
}

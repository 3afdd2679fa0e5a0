/*
 * Registers the sprite, its colour and fill settings, and the raycastTarget flag by name.
 */
#include "platform/Image.h"

#include "platform/Registry.h"

void Image::describe(ClassBuilder<Image>& c) {
  c.field("sprite", &Image::sprite);
  c.field("color", &Image::color);
  c.field("fillAmount", &Image::fillAmount);
  c.field("filled", &Image::filled);
  c.field("raycastTarget", &Image::raycastTarget);
}

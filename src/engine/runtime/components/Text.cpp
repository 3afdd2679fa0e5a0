/*
 * Registers the string, its font size and its colour by name.
 */
#include "platform/Text.h"

#include "platform/Registry.h"

void Text::describe(ClassBuilder<Text>& c) {
  c.field("text", &Text::text);
  c.field("fontSize", &Text::fontSize);
  c.field("color", &Text::color);
}

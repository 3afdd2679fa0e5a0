/*
 * Registers the light's colour, intensity and shadows setting by name.
 */
#include "platform/Light.h"

#include "platform/Registry.h"

void Light::describe(ClassBuilder<Light>& c) {
  c.field("color", &Light::color);
  c.field("intensity", &Light::intensity);
  c.field("shadows", &Light::shadows);
}

/*
 * Keeps its own angle and writes it back whole each frame; a 0.02 s frame adds 2 degrees to y.
 */
#include "vehicle/Rotate.h"

#include "platform/Registry.h"
#include "platform/SceneObject.h"
#include "platform/Time.h"

void Rotate::start() { angle = object().eulerAngles(); }

void Rotate::update() {
  angle.y += DegreesPerSecond * Time::deltaTime();
  object().setEulerAngles(angle);
}

void Rotate::describe(ClassBuilder<Rotate>& c) { c.field("angle", &Rotate::angle); }

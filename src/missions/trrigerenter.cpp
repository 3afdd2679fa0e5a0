/*
 * Turns a trigger entry with the matching tag into an event call and a vehicle freeze.
 */
#include "missions/trrigerenter.h"

#include "platform/Log.h"
#include "platform/Registry.h"
#include "platform/SceneObject.h"

void trrigerenter::onTriggerEnter(SceneObject& other) {
  Log::line(other.name());
  if (other.tag() != Tag) return;
  // Handlers run before this entry freezes the vehicle.
  Middle.invoke();
  freeze(vehcile);
}

void trrigerenter::describe(ClassBuilder<trrigerenter>& c) {
  c.field("Middle", &trrigerenter::Middle).field("Tag", &trrigerenter::Tag).field("vehcile", &trrigerenter::vehcile);
}

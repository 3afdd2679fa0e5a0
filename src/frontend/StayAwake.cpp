/*
 * The class-wide flag lets a copy that arrives with a later scene load recognise itself as surplus
 * and destroy its own object.
 */
#include "frontend/StayAwake.h"

#include "platform/App.h"
#include "platform/Registry.h"
#include "platform/SceneObject.h"

bool StayAwake::created = false;

void StayAwake::awake() {
  if (created) {
    SceneObject::destroy(object());
  } else {
    SceneObject::dontDestroyOnLoad(object());
    created = true;
  }
  App::setScreenNeverSleeps(true);
}

void StayAwake::describe(ClassBuilder<StayAwake>& c) { c.classField("created", &StayAwake::created); }

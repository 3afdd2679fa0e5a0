/*
 * Because created is static and not cleared here, a later copy, such as one from a reloaded scene,
 * finds it set and destroys itself.
 */
#include "missions/DontDestroyOnLoad.h"

#include "platform/Log.h"
#include "platform/Registry.h"
#include "platform/SceneObject.h"

void DontDestroyOnLoad::awake() {
  Log::line("Dont destroy : " + object().name());
  if (!created) {
    SceneObject::dontDestroyOnLoad(object());
    created = true;
  } else {
    SceneObject::destroy(object());
  }
}

void DontDestroyOnLoad::describe(ClassBuilder<DontDestroyOnLoad>& c) {
  c.classField("created", &DontDestroyOnLoad::created);
}

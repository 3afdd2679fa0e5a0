/*
 * Tests references and remembers the field names already reported, per checker object.
 */
#include "vehicle/SceneRefCheck.h"

#include "platform/Component.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"

bool SceneRefCheck::present(const void* ref, const char* field, const Component& owner) {
  if (ref) return true;
  // insert succeeds only for a new name, which limits the log to one line.
  if (reported_.insert(field).second)
    Log::line(owner.typeName() + ": " + field + " is not set on " + owner.object().path());
  return false;
}

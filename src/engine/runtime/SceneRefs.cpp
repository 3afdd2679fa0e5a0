/*
 * Checks list indexes and unset fields of scene components and logs what is missing, passing every
 * message through one set of keys so that a repeat stays silent.
 */
#include "platform/SceneRefs.h"

#include "platform/Component.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"

bool SceneRefs::has(const Component& owner, size_t size, int index, const char* field) {
  if (index >= 0 && static_cast<size_t>(index) < size) return true;
  // The key leaves out index and owner, so a field name is logged once however many entries are
  // short.
  report(owner, std::string("short list ") + field,
         std::string(field) + " has " + std::to_string(size) + " entries on " + owner.object().path() + ": entry " +
             std::to_string(index) + " is missing");
  return false;
}

void SceneRefs::missing(const Component& owner, const std::string& field) {
  report(owner, field + " is not set on " + owner.object().path());
}

void SceneRefs::report(const Component& owner, const std::string& text) { report(owner, text, text); }

void SceneRefs::report(const Component& owner, const std::string& key, const std::string& text) {
  if (reported_.insert(key).second) Log::line(owner.typeName() + ": " + text);
}

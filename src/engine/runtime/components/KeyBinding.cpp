/*
 * Adds a key alias to the engine's input while the component is enabled and removes it on disable.
 */
#include "platform/KeyBinding.h"

#include "engine/input/InputState.h"
#include "engine/runtime/Engine.h"
#include "platform/Registry.h"

void KeyBinding::onEnable() {
  // Copies are kept so that onDisable removes the same pair even if key or alsoHolds changes in
  // between.
  boundKey_ = key;
  bound_ = alsoHolds;
  Engine::current().input().addAlias(boundKey_, bound_);
}

void KeyBinding::onDisable() { Engine::current().input().removeAlias(boundKey_, bound_); }

void KeyBinding::describe(ClassBuilder<KeyBinding>& c) {
  c.field("key", &KeyBinding::key).field("alsoHolds", &KeyBinding::alsoHolds);
}

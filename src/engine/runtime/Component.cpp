/*
 * Passes a component's requests on to the current World, which keeps the sequences and delayed
 * calls of all components and tells them apart by the component handed in with each request.
 */
#include "platform/Component.h"

#include "engine/runtime/Engine.h"
#include "platform/Registry.h"
#include "platform/SceneObject.h"

const std::string& Component::typeName() const { return class_->name; }

void Component::setEnabled(bool on) { World::current().setEnabled(*this, on); }

bool Component::isActiveAndEnabled() const { return enabledNotified_ && !destroyed_; }

void Component::startSequence(Sequence seq) { World::current().startSequence(*this, std::move(seq)); }

void Component::stopAllSequences() { World::current().stopSequences(*this); }

int Component::runningSequences() const { return World::current().sequenceCount(*this); }

void Component::invoke(std::string_view operation, double seconds) {
  // The delay becomes a due time on the game clock: at game time 12.0, a delay of 1.5 is due at
  // 13.5. That clock stands still while the time scale is 0.
  World::current().invoke(*this, std::string(operation), Engine::current().gameTime() + seconds);
}

void Component::cancelInvoke(std::string_view operation) { World::current().cancelInvoke(*this, operation); }

void Component::cancelInvoke() { World::current().cancelInvoke(*this, ""); }

bool Component::isInvoking(std::string_view operation) const { return World::current().isInvoking(*this, operation); }

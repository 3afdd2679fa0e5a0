/*
 * Compares the set of pairs touching in this step with the set kept from the last one and turns
 * the difference into events. A step runs begin, then a touch per contact, then finish, which
 * makes the current set the previous one. Removing a collider edits only the previous set, so its
 * pairs are not reported as exits twice.
 */
#include "engine/physics/TriggerTracker.h"

namespace physics {

void TriggerTracker::begin() { current_.clear(); }

void TriggerTracker::touch(const ColliderRef& a, const ColliderRef& b) {
  if (a.id == b.id) return;
  // The smaller id goes first, so touches (7, 3) and (3, 7) share the key (3, 7) and emplace keeps
  // just the first.
  const bool ordered = a.id < b.id;
  TriggerEvent e;
  e.a = ordered ? a : b;
  e.b = ordered ? b : a;
  current_.emplace(Key{e.a.id, e.b.id}, e);
}

std::vector<TriggerEvent> TriggerTracker::finish() {
  std::vector<TriggerEvent> events;
  for (auto& [key, e] : current_) {
    e.phase = previous_.count(key) ? TriggerPhase::Stay : TriggerPhase::Enter;
    events.push_back(e);
  }
  for (const auto& exit : pendingExits_) events.push_back(exit);
  pendingExits_.clear();
  for (auto& [key, e] : previous_) {
    if (current_.count(key)) continue;
    e.phase = TriggerPhase::Exit;
    events.push_back(e);
  }
  // Swapped only after the exits are found, since both sets are needed for that.
  previous_.swap(current_);
  current_.clear();
  return events;
}

void TriggerTracker::forget(int colliderId) {
  for (const TriggerEvent& e : forgetNow(colliderId)) pendingExits_.push_back(e);
}

std::vector<TriggerEvent> TriggerTracker::forgetNow(int colliderId) {
  std::vector<TriggerEvent> exits;
  for (auto it = previous_.begin(); it != previous_.end();) {
    if (it->first.first == colliderId || it->first.second == colliderId) {
      TriggerEvent e = it->second;
      e.phase = TriggerPhase::Exit;
      exits.push_back(e);
      it = previous_.erase(it);
    } else {
      ++it;
    }
  }
  return exits;
}

}  // namespace physics

#pragma once
// Turns the trigger pairs found in each step into enter, stay and exit events, in a fixed
// order (by collider serial numbers) so that replays see the same sequence.

#include <map>
#include <utility>
#include <vector>

#include "engine/physics/PhysicsWorld.h"

namespace physics {

class TriggerTracker {
 public:
  // Starts a step's collection of touching pairs.
  void begin();
  // A trigger pair touching in this step (either order; repeats are fine).
  void touch(const ColliderRef& a, const ColliderRef& b);
  // Ends the step: enters and stays in pair order, then exits (also of forgotten colliders).
  std::vector<TriggerEvent> finish();
  // A collider is going away: its pairs end with exits delivered by the next finish().
  void forget(int colliderId);
  // The same, but the exits are returned now instead.
  std::vector<TriggerEvent> forgetNow(int colliderId);

 private:
  using Key = std::pair<int, int>;
  std::map<Key, TriggerEvent> previous_;
  std::map<Key, TriggerEvent> current_;
  std::vector<TriggerEvent> pendingExits_;
};

}  // namespace physics

/*
 * Polls four configurable keys every update and applies the matching time scale.
 */
#include "missions/KeyPressPaused.h"

#include <utility>

#include "platform/Registry.h"
#include "platform/Time.h"

void KeyPressPaused::update() {
  const std::pair<int, float> speeds[] = {
      {motionSlow0, 0.0f}, {motionSlow1, 0.05f}, {motionMedium, 0.3f}, {motionFast, 1.0f}};
  // Array order settles ties: with motionSlow0 and motionFast pressed in the same frame, the scale
  // becomes 0 and the loop ends.
  for (const auto& [key, scale] : speeds) {
    if (Input::getKeyDown(key)) {
      Time::setTimeScale(scale);
      return;
    }
  }
}

void KeyPressPaused::describe(ClassBuilder<KeyPressPaused>& c) {
  c.field("motionSlow0", &KeyPressPaused::motionSlow0)
      .field("motionSlow1", &KeyPressPaused::motionSlow1)
      .field("motionMedium", &KeyPressPaused::motionMedium)
      .field("motionFast", &KeyPressPaused::motionFast);
}

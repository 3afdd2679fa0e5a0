/*
 * Counts trigger entries by rock, testing the object's tag first and its components only if no tag
 * matches.
 */
#include "vehicle/RockStrike.h"

#include <algorithm>

#include "platform/Registry.h"
#include "platform/SceneObject.h"

void RockStrike::onTriggerEnter(SceneObject& other) {
  if (isRock(other)) ++strikes;
}

bool RockStrike::isRock(const SceneObject& other) const {
  if (std::find(rockTags.begin(), rockTags.end(), other.tag()) != rockTags.end()) return true;
  // A component that is disabled or on an inactive object does not count, so a volume stops being
  // rock once its objective is switched off.
  for (const auto& c : other.components())
    if (c->isActiveAndEnabled() &&
        std::find(rockObjectives.begin(), rockObjectives.end(), c->typeName()) != rockObjectives.end())
      return true;
  return false;
}

void RockStrike::describe(ClassBuilder<RockStrike>& c) {
  c.field("rockTags", &RockStrike::rockTags)
      .field("rockObjectives", &RockStrike::rockObjectives)
      .field("strikes", &RockStrike::strikes);
}

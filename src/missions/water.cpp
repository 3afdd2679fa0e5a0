/*
 * Looks up the game manager once and calls GameOver when a Player-tagged object enters.
 */
#include "missions/water.h"

#include "flow/GameManager.h"
#include "missions/Tags.h"
#include "platform/Registry.h"
#include "platform/SceneObject.h"

void water::onEnable() {
  // Later enables keep whatever the first lookup returned.
  if (activated_) return;
  activated_ = true;
  gm = findGameManager();
}

void water::onTriggerEnter(SceneObject& other) {
  if (other.tag() == MissionTags::Player && refs_.need(*this, gm, "gm")) gm->GameOver();
}

void water::describe(ClassBuilder<water>& c) { c.field("gm", &water::gm); }

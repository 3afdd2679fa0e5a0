/*
 * Looks up the scene's marker manager on each call and keeps no pointer to it, so nothing goes
 * stale; a failed lookup is reported through the caller's refs.
 */
#include "flow/HudSwitch.h"

#include <string>

#include "platform/HudMarkerManager.h"
#include "platform/SceneObject.h"
#include "platform/SceneRefs.h"

namespace HudSwitch {

void setDrawing(const Component& owner, SceneRefs& refs, bool on) {
  if (auto* manager = SceneObject::findObjectOfType<HudMarkerManager>(true)) {
    manager->setDrawing(on);
    return;
  }
  refs.report(owner, "HudMarkerManager",
              std::string("no HudMarkerManager in the scene to ") + (on ? "show" : "hide") + " the markers");
}

}  // namespace HudSwitch

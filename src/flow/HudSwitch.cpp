#include "flow/HudSwitch.h"

#include "platform/HudMarkerManager.h"
#include "platform/SceneObject.h"

namespace HudSwitch {

void setDrawing(bool on) {
  if (auto* manager = SceneObject::findObjectOfType<HudMarkerManager>(true)) manager->setDrawing(on);
}

}  // namespace HudSwitch

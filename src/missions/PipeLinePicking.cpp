/*
 * Supplies two operations, registered by name, that act on scene references and skip their work
 * when a reference is missing; the placing itself is inherited from PlaceOnce.
 */
#include "missions/PipeLinePicking.h"

#include "platform/Registry.h"
#include "platform/SceneObject.h"
#include "platform/TweenAnimation.h"

void PipeLinePicking::angleSet() {
  if (refs_.need(*this, obj, "obj")) obj->setLocalEulerAngles(v);
}

void PipeLinePicking::disable() {
  if (!refs_.need(*this, disableobj, "disableobj")) return;
  // The component is looked up on each call, so an object without a tween animation is simply left
  // as it is.
  if (auto* animation = disableobj->getComponent<TweenAnimation>();
      refs_.need(*this, animation, "disableobj's TweenAnimation"))
    animation->setEnabled(false);
}

void PipeLinePicking::describe(ClassBuilder<PipeLinePicking>& c) {
  // Registers the inherited fields, which the list below leaves out.
  describePlaceOnce(c);
  c.field("obj", &PipeLinePicking::obj)
      .field("disableobj", &PipeLinePicking::disableobj)
      .field("v", &PipeLinePicking::v)
      .field("total", &PipeLinePicking::total)
      .op("angleSet", &PipeLinePicking::angleSet)
      .op("disable", &PipeLinePicking::disable);
}

/*
 * Turns trigger contacts into a lift and release cycle whose state is kept in id, value and car
 * together. lift attaches the car, pauses its motion and lowers ThisObj; letGo undoes these and
 * puts the car back into traffic. Box colliders are switched off around both transitions and come
 * back through delayed calls.
 */
#include "missions/TrafficLifter.h"

#include "missions/Tags.h"
#include "platform/BoxCollider.h"
#include "platform/Log.h"
#include "platform/PathTween.h"
#include "platform/Registry.h"
#include "platform/SceneObject.h"
#include "platform/Tween.h"
#include "platform/TweenAnimation.h"
#include "vehicle/FrontArrow.h"

namespace {
constexpr int kWheels = 4;  // a traffic car's first four children

void setBoxCollider(SceneObject& o, bool on) {
  if (auto* box = o.getComponent<BoxCollider>()) box->setEnabled(on);
}
}  // namespace

void TrafficLifter::onEnable() {
  // Only the first enable clears value, so disabling and enabling the component while it holds a
  // car does not lose the hold.
  if (activated_) return;
  activated_ = true;
  value = false;
}

void TrafficLifter::onTriggerEnter(SceneObject& other) {
  Log::line(other.tag());
  // id decides which contact matters: ready looks for Tag, holding looks for the ground. The car
  // is also checked because it may have been destroyed while held.
  if (id == 1) {
    if (other.tag() == Tag && !value) lift(other);
  } else if (other.tag() == MissionTags::Ground && value && car && !car->isDestroyed()) {
    letGo();
  }
}

void TrafficLifter::lift(SceneObject& other) {
  id = 2;
  // The new tag stops the car from matching a lifter's Tag while it is held.
  other.setTag(MissionTags::Un);
  value = true;
  if (refs_.need(*this, parent, "parent")) other.setParent(parent, true);
  if (refs_.need(*this, position, "position")) {
    Tween::localMove(other, position->localPosition(), speed).setEase(Ease::Linear);
    Tween::localRotate(other, position->localEulerAngles(), 0).setEase(Ease::Linear);
  }
  // Must be set before setCarMoving, which reaches the car through this member.
  car = &other;
  setCarMoving(false);
  if (refs_.need(*this, ThisObj, "ThisObj")) Tween::localMoveY(*ThisObj, down, speed).setEase(Ease::Linear);
  // Both box colliders go off at the lift. The lifter's own returns after 5 seconds, whereas the
  // car's stays off until 5 seconds after its release.
  setBoxCollider(object(), false);
  invoke("delayenablecollider", kColliderOff);
  setBoxCollider(other, false);
}

void TrafficLifter::letGo() {
  id = 1;
  // A null parent detaches the car from the tool. This comes before its path resumes, so the path
  // no longer runs under the tool's transform.
  car->setParent(nullptr, true);
  setCarMoving(true);
  value = false;
  if (refs_.need(*this, ThisObj, "ThisObj")) Tween::localMoveY(*ThisObj, up, speed).setEase(Ease::Linear);
  Log::line("agya");
  // The tag returns at once although the collider is still off. A lifter can take this car again
  // only if its Tag is "Traffic".
  car->setTag(MissionTags::Traffic);
  // The sequence receives its own copy of the pointer, so it must start before car is cleared on
  // the next line.
  startSequence(latecollider(car, true, kColliderOff));
  car = nullptr;
}

void TrafficLifter::setCarMoving(bool on) {
  if (auto* path = car->getComponent<PathTween>()) {
    if (on)
      path->play();
    else
      path->pause();
  }
  for (int i = 0; i < kWheels; ++i) {
    SceneObject* wheel = childOf(car, i, "car");
    TweenAnimation* spin = wheel ? wheel->getComponent<TweenAnimation>() : nullptr;
    // A missing wheel or one without an animation is skipped, and the remaining wheels are still
    // handled.
    if (!spin) continue;
    if (on)
      spin->play();
    else
      spin->pause();
  }
}

void TrafficLifter::delayenablecollider() { setBoxCollider(object(), true); }

Sequence TrafficLifter::latecollider(SceneObject* obj, bool on, float time) {
  // The object is looked at only after the wait, so what counts is its state when the time is up.
  co_await Wait::seconds(time);
  if (refs_.need(*this, obj, "latecollider object")) setBoxCollider(*obj, on);
}

void TrafficLifter::describe(ClassBuilder<TrafficLifter>& c) {
  c.field("Tag", &TrafficLifter::Tag)
      .field("parent", &TrafficLifter::parent)
      .field("position", &TrafficLifter::position)
      .field("ThisObj", &TrafficLifter::ThisObj)
      .field("DS_1", &TrafficLifter::DS_1)
      .field("DS_5", &TrafficLifter::DS_5)
      .field("FrontArrow", &TrafficLifter::FrontArrow)
      .field("Piston_1k", &TrafficLifter::Piston_1k)
      .field("Piston_2C", &TrafficLifter::Piston_2C)
      .field("Piston_1H", &TrafficLifter::Piston_1H)
      .field("value", &TrafficLifter::value)
      .field("speed", &TrafficLifter::speed)
      .field("car", &TrafficLifter::car)
      .field("up", &TrafficLifter::up)
      .field("down", &TrafficLifter::down)
      .field("id", &TrafficLifter::id)
      .field("FA", &TrafficLifter::FA)
      .op("delayenablecollider", &TrafficLifter::delayenablecollider)
      .op("latecollider", &TrafficLifter::latecollider);
}

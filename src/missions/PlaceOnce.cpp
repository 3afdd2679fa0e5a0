/*
 * Runs a one-shot placement: a matching entry latches the instance, starts the tweens that carry
 * the car to its marker, and advances the bar without waiting for them. The Call event follows
 * when the move ends. The count is shared by the instances of one Self, so CarLift and
 * PipeLinePicking count separately.
 */
#include "missions/PlaceOnce.h"

#include "flow/GameManager.h"
#include "missions/CarLift.h"
#include "missions/PipeLinePicking.h"
#include "missions/Tags.h"
#include "platform/Registry.h"
#include "platform/SceneObject.h"
#include "platform/Tween.h"

template <class Self>
void PlaceOnce<Self>::onEnable() {
  // Later enables stop here, so switching the object off and on neither re-arms a fired instance
  // nor zeroes the shared count.
  if (activated_) return;
  activated_ = true;
  notrepeat = false;
  if (id == 1) count = 0;
}

template <class Self>
void PlaceOnce<Self>::onTriggerEnter(SceneObject& other) {
  if (other.tag() != Tag || notrepeat) return;
  notrepeat = true;
  if constexpr (Self::kTakesEntering) other.setTag(MissionTags::Un);
  auto moved = whileAlive([this] { Call.invoke(); });
  if (refs_.need(*this, car, "car") && refs_.need(*this, tomove, "tomove")) {
    // Re-parenting must come before the tweens, because they work in local coordinates and the
    // parent decides what those mean.
    if (refs_.need(*this, parent, "parent")) car->setParent(parent, true);
    Tween::localMove(*car, tomove->localPosition(), speed).setEase(Ease::Linear).onComplete(moved);
    // With a duration of 0 the rotation is set at once, while the position takes the full move
    // time.
    Tween::localRotate(*car, tomove->localEulerAngles(), 0).setEase(Ease::Linear);
  } else {
    moved();  // nothing to move: the mission still goes on
  }
  ++count;
  fillBar(gm, static_cast<Self&>(*this).fill(), 0);
}

template <class Self>
void PlaceOnce<Self>::describePlaceOnce(ClassBuilder<Self>& c) {
  c.field("Tag", &Self::Tag)
      .field("parent", &Self::parent)
      .field("tomove", &Self::tomove)
      .field("car", &Self::car)
      .field("speed", &Self::speed)
      .field("id", &Self::id)
      .classField("count", &Self::count)
      .field("gm", &Self::gm)
      .field("Call", &Self::Call)
      .field("notrepeat", &Self::notrepeat);
}

template class PlaceOnce<CarLift>;
template class PlaceOnce<PipeLinePicking>;

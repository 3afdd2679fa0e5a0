/*
 * Carries loads, cars and scene objects by giving them a new parent and tweening them to a
 * marker's local pose, with follow-up steps hung on the end of the move. Pick and drop instances
 * of the forklift trigger work as a pair through two static members: the pick stores the load, the
 * drop reads it and counts. The traffic lifter is a two-state machine that alternates between
 * lifting and letting go. The single-use movers share one template, whose static count exists
 * separately for each derived class.
 */
#include "missions/Lifting.h"

#include "flow/GameManager.h"
#include "missions/Tags.h"
#include "platform/BoxCollider.h"
#include "platform/HudMarker.h"
#include "platform/Log.h"
#include "platform/PathTween.h"
#include "platform/SceneObject.h"
#include "platform/Tween.h"
#include "platform/TweenAnimation.h"
#include "vehicle/FrontArrow.h"

namespace {
constexpr float kSeatSeconds = 1.0f;  // a forklift load settling into its pose
constexpr int kWheels = 4;            // a traffic car's first four children

// An object without a box collider is passed over silently here, unlike setOwnCollider, which logs
// it.
void setBoxCollider(SceneObject& o, bool on) {
  if (auto* box = o.getComponent<BoxCollider>()) box->setEnabled(on);
}
}  // namespace

// ---------------------------------------------------------------- forklifterpick

void forklifterpick::onEnable() {
  if (activated_) return;
  activated_ = true;
  count = 0;
  gm = findGameManager();
}

void forklifterpick::onTriggerEnter(SceneObject& other) {
  if (other.tag() != Tag) return;
  // Only a pick uses the entering object as the load. For a drop it is just the signal; the load
  // comes from saveobj.
  if (id != 1)
    pick(other);
  else
    drop();
}

void forklifterpick::onDestroy() { saveobj = nullptr; }

void forklifterpick::pick(SceneObject& load) {
  setOwnCollider(false);  // no second pick while this one seats
  if (auto* marker = load.getComponent<HudMarker>()) marker->hide();
  saveobj = &load;
  // Detached first, so with no parent set the load stays at the scene root where it was instead of
  // under its old parent.
  load.setParent(nullptr, true);
  if (refs_.need(*this, parent, "parent")) load.setParent(parent, true);
  auto seated = whileAlive([this] {
    setOwnCollider(true);
    Middle.invoke();
  });
  // Without a marker there is no tween to wait for, so the finish step runs directly; otherwise
  // the collider would stay off and Middle would never be invoked.
  if (!refs_.need(*this, placeobj, "placeobj")) {
    seated();
    return;
  }
  // The marker's local pose is taken as the load's own, so the load lands on the marker only if
  // both have the same parent. The finish step hangs on the move alone; the rotation runs beside
  // it for the same time.
  Tween::localMove(load, placeobj->localPosition(), kSeatSeconds).setEase(Ease::Linear).onComplete(seated);
  Tween::localRotate(load, placeobj->localEulerAngles(), kSeatSeconds).setEase(Ease::Linear);
}

void forklifterpick::drop() {
  // saveobj was set by another instance and is not cleared when the load is destroyed, so a null
  // check alone is not enough.
  if (!saveobj || saveobj->isDestroyed()) {
    Log::line("forklifterpick: no load on the tool to drop at " + pathForLog());
    return;
  }
  // The slot is looked up before anything is changed, so a missing one leaves the load's tag,
  // parent and the count as they were.
  SceneObject* slot = freeSlot();
  if (!slot) return;
  SceneObject& load = *saveobj;
  // The new tag keeps a pick instance that looks for the old one from taking the load again.
  load.setTag(MissionTags::Un);
  setOwnCollider(false);
  load.setParent(nullptr, true);
  if (refs_.need(*this, parent, "parent")) load.setParent(parent, true);
  Tween::localMove(load, slot->localPosition(), kSeatSeconds)
      .setEase(Ease::Linear)
      .onComplete(whileAlive([this] { dropped(); }));
  Tween::localRotate(load, slot->localEulerAngles(), kSeatSeconds);  // the package's default easing
  // Counted when the move starts, so dropped, a second later, sees a number that includes this
  // load. First drop: picks[0] is used, count becomes 1, then place[1] is armed and the bar goes
  // to 1/3.
  ++count;
}

SceneObject* forklifterpick::freeSlot() {
  // The sign is tested before the cast, since a negative count would turn into a huge index.
  const bool inList = count >= 0 && static_cast<size_t>(count) < picks.size();
  if (inList && picks[count]) return picks[count];
  // A drop without a slot would still count and could complete a broken scene.
  const std::string field = "picks[" + std::to_string(count) + "]";
  refs_.report(*this, field, field + " is not set on " + pathForLog() + ": the drop is skipped");
  return nullptr;
}

void forklifterpick::dropped() {
  // After the third drop there is no next target, so place[3] is not asked for and no missing
  // entry is logged.
  if (count <= 2) {
    if (SceneObject* next = entry(place, static_cast<size_t>(count), "place")) {
      setBoxCollider(*next, true);
      if (auto* marker = next->getComponent<HudMarker>()) marker->show();
    }
  }
  Log::line(std::to_string(count));
  // Has to come before the reset below, or the last drop would send the bar to 0 instead of 3/3.
  fillBar(gm, static_cast<float>(count) / kDrops, 1.0f);
  if (count >= kDrops) {
    count = 0;
    Log::line("Level Complete Fun");
    hideAllMarkers();
    if (refs_.need(*this, gm, "gm")) gm->LevelComplete();
  }
  Middle.invoke();
}

void forklifterpick::setOwnCollider(bool on) {
  BoxCollider* box = getComponent<BoxCollider>();
  if (refs_.need(*this, box, "BoxCollider")) box->setEnabled(on);
}

void forklifterpick::describe(ClassBuilder<forklifterpick>& c) {
  c.field("parent", &forklifterpick::parent)
      .field("picks", &forklifterpick::picks)
      .field("place", &forklifterpick::place)
      .field("Tag", &forklifterpick::Tag)
      .field("Middle", &forklifterpick::Middle)
      .classField("count", &forklifterpick::count)
      .field("id", &forklifterpick::id)
      .field("placeobj", &forklifterpick::placeobj)
      .classField("saveobj", &forklifterpick::saveobj)
      .field("gm", &forklifterpick::gm);
}

// ---------------------------------------------------------------- TrafficLifter

void TrafficLifter::onEnable() {
  if (activated_) return;
  activated_ = true;
  value = false;
}

void TrafficLifter::onTriggerEnter(SceneObject& other) {
  Log::line(other.tag());
  if (id == 1) {
    // value and id change together in lift and letGo: a lift needs id 1 and no held car, a release
    // needs another id and a held car.
    if (other.tag() == Tag && !value) lift(other);
  } else if (other.tag() == MissionTags::Ground && value && car && !car->isDestroyed()) {
    letGo();
  }
}

void TrafficLifter::lift(SceneObject& other) {
  id = 2;
  other.setTag(MissionTags::Un);
  value = true;
  if (refs_.need(*this, parent, "parent")) other.setParent(parent, true);
  if (refs_.need(*this, position, "position")) {
    Tween::localMove(other, position->localPosition(), speed).setEase(Ease::Linear);
    Tween::localRotate(other, position->localEulerAngles(), 0).setEase(Ease::Linear);
  }
  // Must be set before setCarMoving, which works on this member and dereferences it unchecked.
  car = &other;
  setCarMoving(false);
  if (refs_.need(*this, ThisObj, "ThisObj")) Tween::localMoveY(*ThisObj, down, speed).setEase(Ease::Linear);
  // The lifter's own box comes back after kColliderOff seconds, but the car's stays off for as
  // long as it is held; only letGo schedules its return.
  setBoxCollider(object(), false);
  invoke("delayenablecollider", kColliderOff);
  setBoxCollider(other, false);
}

void TrafficLifter::letGo() {
  id = 1;
  car->setParent(nullptr, true);
  setCarMoving(true);
  value = false;
  if (refs_.need(*this, ThisObj, "ThisObj")) Tween::localMoveY(*ThisObj, up, speed).setEase(Ease::Linear);
  Log::line("agya");
  car->setTag(MissionTags::Traffic);
  // The sequence gets its own copy of the pointer, so clearing car on the next line does not
  // affect the delayed switch.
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
    // A wheel without an animation is skipped silently; a missing child has already been logged by
    // childOf.
    if (!spin) continue;
    if (on)
      spin->play();
    else
      spin->pause();
  }
}

void TrafficLifter::delayenablecollider() { setBoxCollider(object(), true); }

Sequence TrafficLifter::latecollider(SceneObject* obj, bool value, float time) {
  co_await Wait::seconds(time);
  if (refs_.need(*this, obj, "latecollider object")) setBoxCollider(*obj, value);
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

// ---------------------------------------------------------------- CarLift, PipeLinePicking

template <class Self> void PlaceOnce<Self>::onEnable() {
  if (activated_) return;
  activated_ = true;
  notrepeat = false;
  // Other instances leave the shared count alone, so one that is activated late does not erase the
  // progress made so far.
  if (id == 1) count = 0;
}

template <class Self> void PlaceOnce<Self>::onTriggerEnter(SceneObject& other) {
  if (other.tag() != Tag || notrepeat) return;
  // Set before any other step, so further entries are ignored even while the move is still
  // running.
  notrepeat = true;
  if constexpr (Self::kTakesEntering) other.setTag(MissionTags::Un);
  auto moved = whileAlive([this] { Call.invoke(); });
  if (refs_.need(*this, car, "car") && refs_.need(*this, tomove, "tomove")) {
    if (refs_.need(*this, parent, "parent")) car->setParent(parent, true);
    Tween::localMove(*car, tomove->localPosition(), speed).setEase(Ease::Linear).onComplete(moved);
    Tween::localRotate(*car, tomove->localEulerAngles(), 0).setEase(Ease::Linear);
  } else {
    moved();  // nothing to move: the mission still goes on
  }
  ++count;
  // fill comes from the derived class and sees the raised count: the second CarLift gives 0.5, the
  // third of six pipe sections also 0.5. Zero seconds moves the bar at once, ahead of Call.
  fillBar(gm, static_cast<Self&>(*this).fill(), 0);
}

template <class Self> void PlaceOnce<Self>::describePlaceOnce(ClassBuilder<Self>& c) {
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

// The header declares these instantiations extern, so the template's member code is emitted here.
// Another class built on PlaceOnce needs its own line, below the member definitions.
template class PlaceOnce<CarLift>;
template class PlaceOnce<PipeLinePicking>;

void CarLift::describe(ClassBuilder<CarLift>& c) { describePlaceOnce(c); }

void PipeLinePicking::angleSet() {
  if (refs_.need(*this, obj, "obj")) obj->setLocalEulerAngles(v);
}

void PipeLinePicking::disable() {
  if (!refs_.need(*this, disableobj, "disableobj")) return;
  if (auto* animation = disableobj->getComponent<TweenAnimation>(); refs_.need(*this, animation, "disableobj's TweenAnimation"))
    animation->setEnabled(false);
}

void PipeLinePicking::describe(ClassBuilder<PipeLinePicking>& c) {
  describePlaceOnce(c);
  c.field("obj", &PipeLinePicking::obj)
      .field("disableobj", &PipeLinePicking::disableobj)
      .field("v", &PipeLinePicking::v)
      .field("total", &PipeLinePicking::total)
      .op("angleSet", &PipeLinePicking::angleSet)
      .op("disable", &PipeLinePicking::disable);
}

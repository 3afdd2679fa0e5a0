/*
 * Moves loads on and off a forklift through two kinds of instance that share the class-wide
 * saveobj and count. A pick instance records the load in saveobj and seats it on the tool; the
 * drop instance takes it from there to the slot numbered by count. Both switch off their own
 * collider at the start and do their closing work when the move tween ends, so a pick has to come
 * before a drop.
 */
#include "missions/forklifterpick.h"

#include "flow/GameManager.h"
#include "missions/Tags.h"
#include "platform/BoxCollider.h"
#include "platform/HudMarker.h"
#include "platform/Log.h"
#include "platform/Registry.h"
#include "platform/SceneObject.h"
#include "platform/Tween.h"

namespace {
constexpr float kSeatSeconds = 1.0f;  // a load settling into its pose

void setBoxCollider(SceneObject& o, bool on) {
  if (auto* box = o.getComponent<BoxCollider>()) box->setEnabled(on);
}
}  // namespace

void forklifterpick::onEnable() {
  if (activated_) return;
  activated_ = true;
  count = 0;
  gm = findGameManager();
}

void forklifterpick::onTriggerEnter(SceneObject& other) {
  if (other.tag() != Tag) return;
  if (id != 1)
    pick(other);
  else
    drop();
}

// The pointer is class-wide, so destroying any one instance clears it for the others too.
void forklifterpick::onDestroy() { saveobj = nullptr; }

void forklifterpick::pick(SceneObject& load) {
  setOwnCollider(false);  // no second pick while this one seats
  if (auto* marker = load.getComponent<HudMarker>()) marker->hide();
  saveobj = &load;
  // Detaching first means that a load whose new parent is unset ends up without a parent instead
  // of staying under its old one.
  load.setParent(nullptr, true);
  if (refs_.need(*this, parent, "parent")) load.setParent(parent, true);
  auto seated = whileAlive([this] {
    setOwnCollider(true);
    Middle.invoke();
  });
  // Without a marker the same delay still runs, so the collider comes back and Middle is invoked
  // as after a normal pick.
  if (!refs_.need(*this, placeobj, "placeobj")) {
    Tween::wait(object(), kSeatSeconds).onComplete(seated);  // the load stays put, the wait does not go
    return;
  }
  // The marker's local pose is copied into the load's local space, so the two coincide only if the
  // marker's own parent has the same pose and scale as `parent`.
  Tween::localMove(load, placeobj->localPosition(), kSeatSeconds).setEase(Ease::Linear).onComplete(seated);
  Tween::localRotate(load, placeobj->localEulerAngles(), kSeatSeconds).setEase(Ease::Linear);
}

void forklifterpick::drop() {
  if (!saveobj || saveobj->isDestroyed()) {
    Log::line("forklifterpick: no load on the tool to drop at " + pathForLog());
    return;
  }
  // The slot is looked up before anything is changed, so a failed lookup leaves the load's tag,
  // its parent and the collider as they were.
  SceneObject* slot = freeSlot();
  if (!slot) return;
  SceneObject& load = *saveobj;
  load.setTag(MissionTags::Un);
  setOwnCollider(false);
  load.setParent(nullptr, true);
  if (refs_.need(*this, parent, "parent")) load.setParent(parent, true);
  Tween::localMove(load, slot->localPosition(), kSeatSeconds).setEase(Ease::Linear).onComplete(whileAlive([this] {
    dropped();
  }));
  Tween::localRotate(load, slot->localEulerAngles(), kSeatSeconds);  // the package's default easing
  // Raised as the move starts, after the slot was chosen: the first drop uses picks[0], and
  // dropped() then sees 1, arms place[1] and fills the bar to 1/3.
  ++count;
}

SceneObject* forklifterpick::freeSlot() {
  const bool inList = count >= 0 && static_cast<size_t>(count) < picks.size();
  if (inList && picks[count]) return picks[count];
  // A drop without a slot would still count and could complete a broken scene.
  const std::string field = "picks[" + std::to_string(count) + "]";
  refs_.report(*this, field, field + " is not set on " + pathForLog() + ": the drop is skipped");
  return nullptr;
}

void forklifterpick::dropped() {
  // The third drop has no next target to arm.
  if (count <= 2) {
    if (SceneObject* next = entry(place, static_cast<size_t>(count), "place")) {
      setBoxCollider(*next, true);
      if (auto* marker = next->getComponent<HudMarker>()) marker->show();
    }
  }
  Log::line(std::to_string(count));
  fillBar(gm, static_cast<float>(count) / kDrops, 1.0f);
  if (count >= kDrops) {
    // Reset only after the bar was filled from it, so the bar reaches 3/3 and a later drop would
    // start again at picks[0].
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

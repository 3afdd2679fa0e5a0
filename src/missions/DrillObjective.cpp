/*
 * Turns held contact with a tagged object into a counted break. onTriggerStay() raises allow and
 * allowcount and starts demolish(), onTriggerExit() lowers both, and demolish() reads them after
 * its wait to decide whether fakeobj breaks. Meanwhile update() drives the effect and shake from
 * allow and keeps the sound going. A break runs in a fixed order: the object is taken apart, a
 * short pause follows, then come advanceStage(), the count, the bar and the event.
 */
#include "missions/DrillObjective.h"

#include "flow/GameManager.h"
#include "missions/BreakMountain.h"
#include "missions/breakstones.h"
#include "platform/AudioSource.h"
#include "platform/BoxCollider.h"
#include "platform/MeshCollider.h"
#include "platform/MeshRenderer.h"
#include "platform/Registry.h"
#include "platform/SceneObject.h"
#include "platform/TweenAnimation.h"

namespace {
constexpr float kPiecesSettle = 0.5f;  // seconds between the break and its count
constexpr float kFillSeconds = 1.0f;
}  // namespace

template <class Self>
void DrillObjective<Self>::onEnable() {
  // count is static and outlives a scene, so a new level has to start it from 0; this guard keeps
  // a later re-enable from wiping breaks already counted.
  if (activated_) return;
  activated_ = true;
  allow = false;
  allowcount = false;
  count = 0;
  gm = findGameManager();
}

template <class Self>
void DrillObjective<Self>::onTriggerStay(SceneObject& other) {
  // Stay contacts repeat while an object is inside; once allow is set, further ones, even from a
  // second object, start no new sequence.
  if (!breakable(other) || allow) return;
  allow = true;
  allowcount = true;
  fakeobj = &other;
  startSequence(demolish(kBreakSeconds));
}

template <class Self>
void DrillObjective<Self>::onTriggerExit(SceneObject& other) {
  // Removing the broken object's collider ends its contact, but the object did not leave.
  if (!breakable(other) || other.id() == brokenId_) return;
  allow = false;
  allowcount = false;
  setShaking(false);
}

template <class Self>
void DrillObjective<Self>::update() {
  if (allow) {
    if (refs_.need(*this, handparticle, "handparticle")) handparticle->setActive(true);
    setShaking(true);
    playIfQuiet(drillSound, "drillSound");
  } else {
    if (refs_.need(*this, handparticle, "handparticle")) handparticle->setActive(false);
    setShaking(false);
  }
}

template <class Self>
Sequence DrillObjective<Self>::demolish(float time) {
  co_await Wait::seconds(time);
  if (!allow || !allowcount) co_return;  // the contact was broken meanwhile
  // Lowered before the break, so update() does not switch the effect back on and another object
  // can be taken up during the pause below.
  allow = false;
  if (refs_.need(*this, handparticle, "handparticle")) handparticle->setActive(false);
  setShaking(false);
  if (fakeobj) breakApart(*fakeobj);
  co_await Wait::seconds(kPiecesSettle);
  // Takes the count before the increment, so the first break passes 0. With total 3 the bar then
  // goes to 1/3, 2/3 and 1, and the third break invokes processcomplete.
  advanceStage(count);
  ++count;
  fillBar(gm, static_cast<float>(count) / total, kFillSeconds);
  if (static_cast<float>(count) >= total) processcomplete.invoke();
}

template <class Self>
bool DrillObjective<Self>::breakable(const SceneObject& other) const {
  return other.tag() == Tag || other.tag() == Tag1;
}

template <class Self>
void DrillObjective<Self>::setShaking(bool on) {
  // update() calls this on idle frames too, when there may have been no contact yet and fakeobj is
  // null.
  if (!fakeobj) return;
  TweenAnimation* shake = fakeobj->getComponent<TweenAnimation>();
  if (!shake) {
    refs_.report(*this, "shake:" + fakeobj->path(), fakeobj->path() + " has no TweenAnimation to shake");
    return;
  }
  if (on)
    shake->play();
  else
    shake->pause();
}

template <class Self>
void DrillObjective<Self>::breakApart(SceneObject& target) {
  // Recorded before the collider is destroyed, so that onTriggerExit() can recognise the exit this
  // causes.
  brokenId_ = target.id();
  if (target.tag() == Tag) {
    if (auto* box = target.getComponent<BoxCollider>(); refs_.need(*this, box, "fakeobj's BoxCollider"))
      SceneObject::destroy(*box);
    for (int i : {1, 2})
      if (SceneObject* part = childOf(&target, i, "fakeobj"))
        if (auto* mesh = part->getComponent<MeshRenderer>()) mesh->setEnabled(false);
  }
  if (target.tag() == Tag1) {
    if (auto* hull = target.getComponent<MeshCollider>(); refs_.need(*this, hull, "fakeobj's MeshCollider"))
      SceneObject::destroy(*hull);
    if (auto* mesh = target.getComponent<MeshRenderer>()) mesh->setEnabled(false);
  }
  // Only renderers were disabled above; the target itself stays active, which its child needs in
  // order to show.
  if (SceneObject* pieces = childOf(&target, 0, "fakeobj")) pieces->setActive(true);
}

template <class Self>
void DrillObjective<Self>::describeDrill(ClassBuilder<Self>& c) {
  c.field("vehcile", &Self::vehcile)
      .field("handparticle", &Self::handparticle)
      .field("fakeobj", &Self::fakeobj)
      .field("Tag", &Self::Tag)
      .field("Tag1", &Self::Tag1)
      .field("allow", &Self::allow)
      .field("allowcount", &Self::allowcount)
      .classField("count", &Self::count)
      .field("total", &Self::total)
      .field("processcomplete", &Self::processcomplete)
      .field("gm", &Self::gm)
      .field("drillSound", &Self::drillSound)
      .op("demolish", &Self::demolish);
}

// A further drilling class needs its own line here, because the template bodies are visible only
// in this source file.
template class DrillObjective<BreakMountain>;
template class DrillObjective<breakstones>;

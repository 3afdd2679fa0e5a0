/*
 * Carries one unload through a chain of callbacks: an accepted entry freezes the vehicle, and then
 * the arm, the bucket and the pile each move when the motion before them ends, until endUnload
 * releases the vehicle. The class-wide count drives the progress bar and decides when the
 * finishing actions run, while the class's plan sets when to count and which actions to take. Lock
 * is set at entry and not cleared by this chain; endUnload unlocks the paired digger instead.
 */
#include "missions/UnloadObjective.h"

#include "flow/GameManager.h"
#include "missions/PickStones.h"
#include "missions/Placedirt.h"
#include "missions/dighole.h"
#include "missions/digholepipe.h"
#include "missions/housedighole.h"
#include "missions/placedirtpipe.h"
#include "missions/placehousedirt.h"
#include "missions/placestones.h"
#include "platform/SceneObject.h"
#include "platform/Tween.h"

namespace {
constexpr Vec3 kArmStraight{0.0f, 0.0f, 0.0f};
constexpr float kArmSeconds = 1.0f;
constexpr Vec3 kBucketTipped{0.0f, -79.313f, -8.248f};
constexpr float kTipSeconds = 2.0f;
constexpr int kPileChildren = 6;
// Growth accumulates: a child of height 1 reaches 1.16 after one unload and 1.48 after three.
constexpr float kPileGrowth = 0.16f;  // added to each child's height scale per unload
constexpr float kGrowSeconds = 3.0f;
constexpr float kFillSeconds = 1.0f;

using F = UnloadFinish;
}  // namespace

template <class Self, class Dig>
void UnloadObjective<Self, Dig>::onEnable() {
  // Later enables keep the count, Lock and gm as they are, so progress survives switching the
  // object off and on.
  if (this->firstActivation()) gm = this->findGameManager();
}

template <class Self, class Dig>
void UnloadObjective<Self, Dig>::onTriggerEnter(SceneObject& other) {
  // Tested before anything is counted, so another contact during a running unload does not add to
  // the count.
  if (other.tag() != Tag || Lock) return;
  if (Self::plan().countOnEntry) ++count;
  events.invoke();
  // Set after the events have run, so a handler that clears Lock does not leave the volume open
  // during the unload.
  Lock = true;
  this->freeze(vehcile);
  if (this->refs_.need(*this, particle, "particle")) particle->setActive(true);
  straightenArm();
}

template <class Self, class Dig>
void UnloadObjective<Self, Dig>::straightenArm() {
  this->turn(arm, "arm", kArmStraight, kArmSeconds, [this] { tipBucket(); });
}

template <class Self, class Dig>
void UnloadObjective<Self, Dig>::tipBucket() {
  this->turn(Hand, "Hand", kBucketTipped, kTipSeconds, [this] { growPile(); });
}

template <class Self, class Dig>
void UnloadObjective<Self, Dig>::growPile() {
  auto next = this->whileAlive([this] { endUnload(); });
  // Tracks whether a child carries the callback that continues the chain; without one, the vehicle
  // would stay frozen and the digger locked.
  bool paced = false;  // the growth of child 0 ends the unload
  if (this->refs_.need(*this, dirt, "dirt")) {
    dirt->setActive(true);
    for (int i = 0; i < kPileChildren; ++i) {
      SceneObject* child = this->childOf(dirt, i, "dirt");
      if (!child) continue;
      // The current height is read so that each unload adds to the last. Width and depth are
      // always driven to 1, whatever they were.
      const float y = child->localScale().y;
      TweenHandle grow = Tween::localScale(*child, {1.0f, y + kPileGrowth, 1.0f}, kGrowSeconds).setEase(Ease::Linear);
      if (i == 0) {
        grow.onComplete(next);
        paced = true;
      }
    }
  }
  // A pile without its first child still takes the growth time before the unload ends.
  if (!paced) Tween::value(this->object(), 0, 1, kGrowSeconds, [](float) {}).onComplete(next);
  // The effect is started after the plan's delay, counted from the start of the growth. A delay of
  // 1 second leaves it about 2 of the 3 seconds.
  if (this->refs_.need(*this, loaderparticle, "loaderparticle"))
    this->startSequence(this->onoff(loaderparticle, true, Self::plan().loaderparticleAfter));
}

template <class Self, class Dig>
void UnloadObjective<Self, Dig>::endUnload() {
  if (this->refs_.need(*this, mesh, "mesh")) mesh->setActive(false);
  this->release(vehcile);
  if (this->refs_.need(*this, DH, "DH")) {
    // The digger starts its next load from zero, and clearing its Lock lets it accept entries
    // again.
    DH->setcount(0);
    DH->Lock = false;
  }
  if (this->refs_.need(*this, particle, "particle")) particle->setActive(false);
  if (this->refs_.need(*this, loaderparticle, "loaderparticle")) loaderparticle->setActive(false);
  after.invoke();
  // Counting here, after the after event, means that its handlers still see the previous number.
  if (!Self::plan().countOnEntry) ++count;
  // The cast avoids integer division, which would give 0 for the first two unloads; the first one
  // fills the bar to 1/3.
  this->fillBar(gm, static_cast<float>(count) / kLoads, kFillSeconds);
  if (count >= kLoads) finishMission();
}

template <class Self, class Dig>
void UnloadObjective<Self, Dig>::finishMission() {
  // Actions run in the plan's order, and CompleteLater only schedules its call, so entries after
  // it would not wait for it.
  for (UnloadFinish f : Self::plan().third) {
    switch (f) {
      case F::CompleteNow:
        latelevelcomplete();
        break;
      case F::ProcessComplete:
        // The member is tested at compile time, so a class without processcomplete still compiles
        // and this entry does nothing for it. The next two cases work the same way.
        if constexpr (requires(Self & s) { s.processcomplete; }) self().processcomplete.invoke();
        break;
      case F::Extraplace:
        if constexpr (requires(Self & s) { s.Extraplace(); }) self().Extraplace();
        break;
      case F::PickToPlace:
        if constexpr (requires(Self & s) { s.pickToPlace(); }) self().pickToPlace();
        break;
      case F::ResetOwnCount:
        count = 0;
        break;
      case F::ResetDigger:
        if (this->refs_.need(*this, DH, "DH")) DH->setcount(0);
        break;
      case F::HideMarkers:
        this->hideAllMarkers();
        break;
      case F::CompleteLater:
        // The call is made by name, so a class whose plan uses this entry has to register
        // latelevelcomplete in its describe.
        this->invoke("latelevelcomplete", Self::plan().completeAfter);
        break;
    }
  }
}

template <class Self, class Dig>
void UnloadObjective<Self, Dig>::latelevelcomplete() {
  if (this->refs_.need(*this, gm, "gm")) gm->LevelComplete();
}

template <class Self, class Dig>
void UnloadObjective<Self, Dig>::describeUnloader(ClassBuilder<Self>& c) {
  ArmObjective<Self>::describeArm(c);
  c.field("dirt", &UnloadObjective::dirt)
      .field("particle", &UnloadObjective::particle)
      .field("loaderparticle", &UnloadObjective::loaderparticle)
      .field("DH", &UnloadObjective::DH)
      .field("gm", &UnloadObjective::gm);
}

// The template's members are defined in this source file, so each pair in use must be instantiated
// here for other files to link against it.
template class UnloadObjective<Placedirt, dighole>;
template class UnloadObjective<placedirtpipe, digholepipe>;
template class UnloadObjective<placehousedirt, housedighole>;
template class UnloadObjective<placestones, PickStones>;

/*
 * Defines the plans of four unloaders, the unload chain they share and the closing animations of
 * placedirtpipe. A tagged entry starts the chain, each motion's completion starts the next step,
 * and the last step re-arms the digger and updates progress. The plans are static data that the
 * chain reads through Self, so a class changes its behaviour by its table and by the optional
 * members its finishing actions look for. Progress is kept per class, not per instance.
 */
#include "missions/Unloading.h"

#include "flow/GameManager.h"
#include "missions/Digging.h"
#include "platform/SceneObject.h"
#include "platform/Tween.h"

namespace {
constexpr Vec3 kArmStraight{0.0f, 0.0f, 0.0f};
constexpr float kArmSeconds = 1.0f;
constexpr Vec3 kBucketTipped{0.0f, -79.313f, -8.248f};
constexpr float kTipSeconds = 2.0f;
constexpr int kPileChildren = 6;
// Added to the current height on each unload, so 0.5 becomes 0.66 and then 0.82.
constexpr float kPileGrowth = 0.16f;  // added to each child's height scale per unload
constexpr float kGrowSeconds = 3.0f;
constexpr float kFillSeconds = 1.0f;

using F = UnloadFinish;
}  // namespace

// Completion is immediate here, so completeAfter keeps its default of 0 and is not read.
const UnloadPlan Placedirt::plan{.countOnEntry = true, .loaderparticleAfter = 1, .third = {F::CompleteNow}};

// The count rises only at the end, so handlers of after on the third unload still see 2. Both
// closing motions start together and run during the 4 seconds before completion; with at most
// three entries in each list they end in that time.
const UnloadPlan placedirtpipe::plan{
    .countOnEntry = false,
    .loaderparticleAfter = 0,
    .third = {F::ProcessComplete, F::Extraplace, F::PickToPlace, F::HideMarkers, F::CompleteLater},
    .completeAfter = 4,
};

// ResetDigger repeats the zeroing already done in endUnload, this time after the handlers of
// processcomplete have run. The count of this class is left at 3.
const UnloadPlan placehousedirt::plan{
    .countOnEntry = true,
    .loaderparticleAfter = 0,
    .third = {F::ProcessComplete, F::ResetDigger, F::HideMarkers, F::CompleteLater},
    .completeAfter = 6,
};

// ResetOwnCount makes the next unload count as 1 again, where the other plans leave the count
// standing.
const UnloadPlan placestones::plan{
    .countOnEntry = true,
    .loaderparticleAfter = 0,
    .third = {F::ProcessComplete, F::ResetOwnCount, F::ResetDigger, F::HideMarkers, F::CompleteLater},
    .completeAfter = 6,
};

// ---------------------------------------------------------------- the shared unloader

template <class Self, class Dig> void UnloadObjective<Self, Dig>::onEnable() {
  // The lookup happens once, together with the reset of the class-wide count, so a later enable
  // does not throw away progress.
  if (this->firstActivation()) gm = this->findGameManager();
}

template <class Self, class Dig> void UnloadObjective<Self, Dig>::onTriggerEnter(SceneObject& other) {
  // The tag must match exactly. A rejected entry changes nothing: no count, no event, no freeze.
  if (other.tag() != Tag || Lock) return;
  // Counted before the events, so their handlers already see the new number.
  if (Self::plan.countOnEntry) ++count;
  events.invoke();
  // From here until something clears Lock, further entries are ignored; this chain does not clear
  // it itself.
  Lock = true;
  this->freeze(vehcile);
  if (this->refs_.need(*this, particle, "particle")) particle->setActive(true);
  straightenArm();
}

template <class Self, class Dig> void UnloadObjective<Self, Dig>::straightenArm() {
  // The bucket step is passed as the continuation, so the order of the motions lives in these
  // callbacks and not in a loop or an update method.
  this->turn(arm, "arm", kArmStraight, kArmSeconds, [this] { tipBucket(); });
}

template <class Self, class Dig> void UnloadObjective<Self, Dig>::tipBucket() {
  // With the arm at 1 second, the tip at 2 and the growth at 3, an unload takes about 6 seconds
  // from entry to endUnload.
  this->turn(Hand, "Hand", kBucketTipped, kTipSeconds, [this] { growPile(); });
}

template <class Self, class Dig> void UnloadObjective<Self, Dig>::growPile() {
  auto next = this->whileAlive([this] { endUnload(); });
  bool paced = false;  // the growth of child 0 ends the unload
  if (this->refs_.need(*this, dirt, "dirt")) {
    dirt->setActive(true);
    for (int i = 0; i < kPileChildren; ++i) {
      SceneObject* child = this->childOf(dirt, i, "dirt");
      // A missing child is passed over and the others still grow.
      if (!child) continue;
      // Only the height builds on the present scale; x and z go to 1, so a pile child modelled
      // with another width changes shape on the first unload.
      const float y = child->localScale().y;
      TweenHandle grow = Tween::localScale(*child, {1.0f, y + kPileGrowth, 1.0f}, kGrowSeconds).setEase(Ease::Linear);
      // The children all grow for the same time, so waiting for the first is enough.
      if (i == 0) {
        grow.onComplete(next);
        paced = true;
      }
    }
  }
  // A pile without its first child still takes the growth time before the unload ends.
  if (!paced) Tween::value(this->object(), 0, 1, kGrowSeconds, [](float) {}).onComplete(next);
  // Started alongside the growth and not part of the chain: a missing effect does not delay the
  // end of the unload.
  if (this->refs_.need(*this, loaderparticle, "loaderparticle"))
    this->startSequence(this->onoff(loaderparticle, true, Self::plan.loaderparticleAfter));
}

template <class Self, class Dig> void UnloadObjective<Self, Dig>::endUnload() {
  // The load disappears from the bucket only now, once the pile has finished growing.
  if (this->refs_.need(*this, mesh, "mesh")) mesh->setActive(false);
  this->release(vehcile);
  // Without this the digger would keep its old count and stay locked, and no new load could be
  // dug.
  if (this->refs_.need(*this, DH, "DH")) {
    DH->setcount(0);
    DH->Lock = false;
  }
  if (this->refs_.need(*this, particle, "particle")) particle->setActive(false);
  if (this->refs_.need(*this, loaderparticle, "loaderparticle")) loaderparticle->setActive(false);
  after.invoke();
  // The counterpart of the count at entry: the plan flag selects one of the two places, so an
  // unload adds exactly 1.
  if (!Self::plan.countOnEntry) ++count;
  // The count is already up to date in both modes, so the bar reads 1/3, 2/3 and then full.
  this->fillBar(gm, static_cast<float>(count) / kLoads, kFillSeconds);
  // Reached after the vehicle is released and the digger re-armed, so the finishing actions can
  // override that state.
  if (count >= kLoads) finishMission();
}

template <class Self, class Dig> void UnloadObjective<Self, Dig>::finishMission() {
  for (UnloadFinish f : Self::plan.third) {
    switch (f) {
      case F::CompleteNow: latelevelcomplete(); break;
      case F::ProcessComplete:
        // A plan entry for a member the class lacks is dropped at compile time, which lets one
        // switch serve all four classes.
        if constexpr (requires(Self& s) { s.processcomplete; }) self().processcomplete.invoke();
        break;
      case F::Extraplace:
        if constexpr (requires(Self& s) { s.Extraplace(); }) self().Extraplace();
        break;
      case F::PickToPlace:
        if constexpr (requires(Self& s) { s.pickToPlace(); }) self().pickToPlace();
        break;
      // The bar was given its target before this, so resetting the count does not empty it.
      case F::ResetOwnCount: count = 0; break;
      case F::ResetDigger:
        if (this->refs_.need(*this, DH, "DH")) DH->setcount(0);
        break;
      case F::HideMarkers: this->hideAllMarkers(); break;
      case F::CompleteLater: this->invoke("latelevelcomplete", Self::plan.completeAfter); break;
    }
  }
}

template <class Self, class Dig> void UnloadObjective<Self, Dig>::latelevelcomplete() {
  if (this->refs_.need(*this, gm, "gm")) gm->LevelComplete();
}

template <class Self, class Dig> void UnloadObjective<Self, Dig>::describeUnloader(ClassBuilder<Self>& c) {
  // Adds the tag, events, count and lock fields of the common pattern; the list below covers the
  // arm and the unloader's own references.
  TriggerObjective<Self>::describePattern(c);
  c.field("Hand", &Self::Hand)
      .field("mesh", &Self::mesh)
      .field("pickmesh", &Self::pickmesh)
      .field("arm", &Self::arm)
      .field("elbow", &Self::elbow)
      .field("vehcile", &Self::vehcile)
      .field("dirt", &Self::dirt)
      .field("particle", &Self::particle)
      .field("loaderparticle", &Self::loaderparticle)
      .field("DH", &Self::DH)
      .field("gm", &Self::gm);
}

// These four instantiations make the member definitions above available to other source files; a
// new unloader needs its own line here.
template class UnloadObjective<Placedirt, dighole>;
template class UnloadObjective<placedirtpipe, digholepipe>;
template class UnloadObjective<placehousedirt, housedighole>;
template class UnloadObjective<placestones, PickStones>;

// ---------------------------------------------------------------- the four unloaders

void Placedirt::describe(ClassBuilder<Placedirt>& c) { describeUnloader(c); }

// Note the directions: extraplace moves onto extrapicks, but picks move onto placings.
void placedirtpipe::Extraplace() {
  // The movers' list sets the number of moves. The third one, i = 2, starts after 1 second and
  // ends after 4.
  moveOntoPoses(extraplace.size(), extraplace, "extraplace", extrapicks, "extrapicks", 3.0f, 0.5f);
}

// Here the target list sets the number, so picks beyond the size of placings stay where they are.
// The third pick starts after 2 seconds and ends after 4.
void placedirtpipe::pickToPlace() { moveOntoPoses(placings.size(), picks, "picks", placings, "placings", 2.0f, 1.0f); }

void placedirtpipe::moveOntoPoses(size_t n, const std::vector<SceneObject*>& movers, const char* moversField,
                                  const std::vector<SceneObject*>& poses, const char* posesField, float seconds,
                                  float stagger) {
  for (size_t i = 0; i < n; ++i) {
    SceneObject* mover = entry(movers, i, moversField);
    SceneObject* pose = entry(poses, i, posesField);
    // A pair with either side missing is skipped. The delay comes from the index, so later pairs
    // keep their own start times and a gap remains.
    if (!mover || !pose) continue;
    const float delay = static_cast<float>(i) * stagger;
    // The target pose is read now and not when the delay ends, so moving the marker in between has
    // no effect on the tween.
    Tween::localMove(*mover, pose->localPosition(), seconds).setDelay(delay).setEase(Ease::Linear);
    Tween::localRotate(*mover, pose->localEulerAngles(), seconds).setDelay(delay).setEase(Ease::Linear);
  }
}

void placedirtpipe::describe(ClassBuilder<placedirtpipe>& c) {
  describeUnloader(c);
  c.field("processcomplete", &placedirtpipe::processcomplete)
      .field("finalDigObjects", &placedirtpipe::finalDigObjects)
      .field("placings", &placedirtpipe::placings)
      .field("picks", &placedirtpipe::picks)
      .field("extrapicks", &placedirtpipe::extrapicks)
      .field("extraplace", &placedirtpipe::extraplace)
      .op("latelevelcomplete", &placedirtpipe::latelevelcomplete)
      .op("Extraplace", &placedirtpipe::Extraplace);
}

void placehousedirt::describe(ClassBuilder<placehousedirt>& c) {
  // Registers the shared fields first. The list below adds latelevelcomplete because this plan
  // completes through a delayed call by name.
  describeUnloader(c);
  c.field("processcomplete", &placehousedirt::processcomplete)
      .field("finalDigObjects", &placehousedirt::finalDigObjects)
      .op("latelevelcomplete", &placehousedirt::latelevelcomplete);
}

void placestones::describe(ClassBuilder<placestones>& c) {
  // As in the other delayed plans, latelevelcomplete must be registered below or the CompleteLater
  // entry could not find it by name.
  describeUnloader(c);
  c.field("processcomplete", &placestones::processcomplete)
      .field("finalDigObjects", &placestones::finalDigObjects)
      .op("latelevelcomplete", &placestones::latelevelcomplete);
}

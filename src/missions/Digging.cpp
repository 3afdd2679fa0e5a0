/*
 * Holds the motion tables of four diggers and the one routine that plays them. onTriggerEnter()
 * freezes the vehicle once the plan's threshold is met, and runStep() then walks the table, each
 * arrival starting the following step until finish() hands over. The classes share this code
 * through Self: the plan, and the optional arrow_1 and RA members, are looked up in the derived
 * class at compile time.
 */
#include "missions/Digging.h"

#include "missions/Unloading.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "vehicle/RearArron.h"

namespace {
using J = DigStep::Joint;
using T = DigStep::Turn;

const char* jointField(J j) {
  switch (j) {
    case J::arrow_1: return "arrow_1";
    case J::arm: return "arm";
    case J::elbow: return "elbow";
    case J::Hand: return "Hand";
  }
  return "joint";
}

// Counted from the hit, not from a step: in digholepipe::plan it ends as the bucket starts to
// close, after three turns of 1 s.
constexpr float kHideTouchedAfter = 3.0f;  // seconds until the touched object's mesh goes

// The bucket closed on its load.
constexpr Vec3 kHandClosed{-80.0f, -79.313f, -8.248f};
constexpr Vec3 kHandClosedDeep{-90.0f, -79.313f, -8.248f};

// The trench diggers hand over before they let the vehicle go.
constexpr std::array<DigFinish, 3> kTrenchFinish{DigFinish::InvokeAfter, DigFinish::UnlockPlace,
                                                 DigFinish::ReleaseVehicle};
}  // namespace

// Each store writes the angle the previous step has just reached, so a changed target must be
// changed in the next row too. Counted from the start of the motion, arrow_1 arrives at 1 s, arm
// at 2 s, elbow at 4 s and Hand at 6 s, with the dirt showing at 5 s; finish() runs at 6.5 s and
// the elbow is back at 8 s.
const DigPlan dighole::plan{
    .hitsBeforeMotion = 2,
    .lockOnEntry = false,
    .steps =
        {
            {.turn = T{J::arrow_1, {0, 0, 0}, 1}},
            {.store = &RearArron::myRotation_Arrow1, .stored = {0, 0, 0}, .turn = T{J::arm, {-14.494f, 0, 0}, 1}},
            {.store = &RearArron::myRotation_Arrow2, .stored = {-14.494f, 0, 0},
             .turn = T{J::elbow, {25.296f, 0, 0}, 2}},
            {.store = &RearArron::myRotation_Arrow3, .stored = {25.296f, 0, 0}, .dirtAfter = 1,
             .turn = T{J::Hand, kHandClosed, 2}},
            // The vehicle is released when the arm is back, 1.5 s before the elbow.
            {.turn = T{J::arm, {0, 0, 0}, 0.5f}, .alongside = T{J::elbow, {0, 0, 0}, 2}},
        },
    .finish = {DigFinish::ReleaseVehicle, DigFinish::UnlockPlace, DigFinish::InvokeAfter},
};

// Six turns of 1 s, so finish() runs after 6 s; the dirt appears at 4 s, when the bucket has
// closed and the arm starts back. housedighole::plan copies this object during initialisation,
// which follows the order of definition within a source file, so this one must stay above it.
const DigPlan digholepipe::plan{
    .hitsBeforeMotion = 0,
    .lockOnEntry = true,
    .steps =
        {
            {.turn = T{J::arrow_1, {0, 0, 0}, 1}},
            {.store = &RearArron::myRotation_Arrow1, .stored = {0, 0, 0}, .turn = T{J::elbow, {20, 0, 0}, 1}},
            {.store = &RearArron::myRotation_Arrow3, .stored = {20, 0, 0}, .turn = T{J::arm, {-28.15f, 0, 0}, 1}},
            {.store = &RearArron::myRotation_Arrow2, .stored = {-28.15f, 0, 0},
             .turn = T{J::Hand, kHandClosedDeep, 1}},
            {.dirtAfter = 0, .turn = T{J::arm, {0, 0, 0}, 1}},
            {.turn = T{J::elbow, {0, 0, 0}, 1}},
        },
    .finish = kTrenchFinish,
};

// The house dig is the trench dig.
const DigPlan housedighole::plan = digholepipe::plan;

// The trench dig without the arrow_1 step and without a rig to write.
const DigPlan PickStones::plan{
    .hitsBeforeMotion = 0,
    .lockOnEntry = true,
    .steps =
        {
            {.turn = T{J::elbow, {20, 0, 0}, 1}},
            {.turn = T{J::arm, {-28.15f, 0, 0}, 1}},
            {.turn = T{J::Hand, kHandClosedDeep, 1}},
            {.dirtAfter = 0, .turn = T{J::arm, {0, 0, 0}, 1}},
            {.turn = T{J::elbow, {0, 0, 0}, 1}},
        },
    .finish = kTrenchFinish,
};

// ---------------------------------------------------------------- the shared digger

template <class Self, class Place> void DigObjective<Self, Place>::onEnable() { this->firstActivation(); }

template <class Self, class Place> void DigObjective<Self, Place>::onTriggerEnter(SceneObject& other) {
  // Written before the filter, so refused contacts are logged too, with the Lock value they met.
  Log::line(other.tag() + (Lock ? "True" : "False"));
  if (other.tag() != Tag || Lock) return;
  const DigPlan& plan = Self::plan;
  // Set before events, so handlers already find the digger locked. Such a plan must not need
  // several hits, since the threshold return below would leave it locked.
  if (plan.lockOnEntry) Lock = true;
  events.invoke();
  ++count;
  this->startSequence(this->onoffmesh(&other, false, kHideTouchedAfter));
  if (plan.hitsBeforeMotion > 0 && count < plan.hitsBeforeMotion) return;
  this->freeze(vehcile);
  Lock = true;
  runStep(0);
}

template <class Self, class Place> void DigObjective<Self, Place>::runStep(size_t index) {
  const std::vector<DigStep>& steps = Self::plan.steps;
  // The last turn's arrival comes in with index equal to steps.size(): with five steps, runStep(5)
  // finishes the dig.
  if (index >= steps.size()) {
    finish();
    return;
  }
  const DigStep& step = steps[index];
  storeRigAngle(step);
  showDirt(step.dirtAfter);
  this->turn(joint(step.turn.joint), jointField(step.turn.joint), step.turn.to, step.turn.seconds,
             [this, index] { runStep(index + 1); });
  if (step.alongside)
    this->turn(joint(step.alongside->joint), jointField(step.alongside->joint), step.alongside->to,
               step.alongside->seconds);
}

template <class Self, class Place> void DigObjective<Self, Place>::storeRigAngle(const DigStep& step) {
  if (!step.store) return;
  // PickStones has no RA member; the test is made at compile time, so its instantiation drops this
  // write.
  if constexpr (requires(Self& s) { s.RA; }) {
    if (this->refs_.need(*this, self().RA, "RA")) self().RA->*step.store = step.stored;
  }
}

template <class Self, class Place> void DigObjective<Self, Place>::showDirt(float after) {
  if (after == DigStep::kNoDirt || !this->refs_.need(*this, pickmesh, "pickmesh")) return;
  if (after > 0)
    this->startSequence(this->onoff(pickmesh, true, after));
  else
    pickmesh->setActive(true);
}

template <class Self, class Place> void DigObjective<Self, Place>::finish() {
  // The plan's order decides what handlers of after find: with kTrenchFinish they run before PD is
  // unlocked and the vehicle released, with dighole::plan after both.
  for (DigFinish f : Self::plan.finish) {
    switch (f) {
      case DigFinish::ReleaseVehicle: this->release(vehcile); break;
      case DigFinish::UnlockPlace:
        if (this->refs_.need(*this, PD, "PD")) PD->Lock = false;
        break;
      case DigFinish::InvokeAfter: after.invoke(); break;
    }
  }
}

template <class Self, class Place> SceneObject* DigObjective<Self, Place>::joint(DigStep::Joint j) {
  switch (j) {
    case J::arrow_1:
      if constexpr (requires(Self& s) { s.arrow_1; }) return self().arrow_1;
      return nullptr;
    case J::arm: return arm;
    case J::elbow: return elbow;
    case J::Hand: return Hand;
  }
  return nullptr;
}

template <class Self, class Place> void DigObjective<Self, Place>::describeDigger(ClassBuilder<Self>& c) {
  TriggerObjective<Self>::describePattern(c);
  c.field("Hand", &Self::Hand)
      .field("mesh", &Self::mesh)
      .field("pickmesh", &Self::pickmesh)
      .field("arm", &Self::arm)
      .field("elbow", &Self::elbow)
      .field("vehcile", &Self::vehcile)
      .field("PD", &Self::PD)
      .op("onoffmesh", &Self::onoffmesh);
}

// Explicit instantiations match the extern template declarations in the header; a digger declared
// there but not listed here would fail to link.
template class DigObjective<dighole, Placedirt>;
template class DigObjective<digholepipe, placedirtpipe>;
template class DigObjective<housedighole, placehousedirt>;
template class DigObjective<PickStones, placestones>;

// ---------------------------------------------------------------- the four diggers

void dighole::describe(ClassBuilder<dighole>& c) {
  describeDigger(c);
  c.field("arrow_1", &dighole::arrow_1).field("RA", &dighole::RA);
}

void digholepipe::describe(ClassBuilder<digholepipe>& c) {
  describeDigger(c);
  c.field("arrow_1", &digholepipe::arrow_1).field("RA", &digholepipe::RA);
}

void housedighole::describe(ClassBuilder<housedighole>& c) {
  describeDigger(c);
  c.field("arrow_1", &housedighole::arrow_1).field("RA", &housedighole::RA);
}

// Adds no arrow_1 or RA field, since the class declares neither.
void PickStones::describe(ClassBuilder<PickStones>& c) { describeDigger(c); }

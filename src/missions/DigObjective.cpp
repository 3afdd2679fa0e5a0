/*
 * Plays a dig as a chain of timed joint turns read from the class's DigPlan. onTriggerEnter()
 * filters and counts hits, then freezes the vehicle and calls runStep(0). Each turn's arrival
 * callback calls runStep() with the next index, and going past the last step leads to finish().
 * The motion sets Lock against new hits, and finish() unlocks the paired objective, not the digger
 * itself.
 */
#include "missions/DigObjective.h"

#include "missions/PickStones.h"
#include "missions/Placedirt.h"
#include "missions/dighole.h"
#include "missions/digholepipe.h"
#include "missions/housedighole.h"
#include "missions/placedirtpipe.h"
#include "missions/placehousedirt.h"
#include "missions/placestones.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "vehicle/RearArron.h"

namespace {
using J = DigStep::Joint;

const char* jointField(J j) {
  switch (j) {
    case J::arrow_1:
      return "arrow_1";
    case J::arm:
      return "arm";
    case J::elbow:
      return "elbow";
    case J::Hand:
      return "Hand";
  }
  return "joint";
}

constexpr float kHideTouchedAfter = 3.0f;  // seconds until the touched object's mesh goes
}  // namespace

template <class Self, class Place>
void DigObjective<Self, Place>::onEnable() {
  this->firstActivation();
}

template <class Self, class Place>
void DigObjective<Self, Place>::onTriggerEnter(SceneObject& other) {
  Log::line(other.tag() + (Lock ? "True" : "False"));
  if (other.tag() != Tag || Lock) return;
  const DigPlan& plan = Self::plan();
  // A plan with lockOnEntry has to start on its first hit: if the threshold return below were
  // taken, Lock would stay set and later hits would be turned away.
  if (plan.lockOnEntry) Lock = true;
  events.invoke();
  ++count;
  this->startSequence(this->onoffmesh(&other, false, kHideTouchedAfter));
  // With a threshold of 2, the first hit makes count 1 and returns; the second makes it 2 and goes
  // on to the motion.
  if (plan.hitsBeforeMotion > 0 && count < plan.hitsBeforeMotion) return;
  this->freeze(vehcile);
  Lock = true;
  runStep(0);
}

template <class Self, class Place>
void DigObjective<Self, Place>::runStep(size_t index) {
  const std::vector<DigStep>& steps = Self::plan().steps;
  if (index >= steps.size()) {
    finish();
    return;
  }
  const DigStep& step = steps[index];
  storeRigAngle(step);
  showDirt(step.dirtAfter);
  this->turn(joint(step.turn.joint), jointField(step.turn.joint), step.turn.to, step.turn.seconds,
             [this, index] { runStep(index + 1); });
  // Started without a callback, so the chain does not wait for it: finish() can run while this
  // joint is still turning.
  if (step.alongside)
    this->turn(joint(step.alongside->joint), jointField(step.alongside->joint), step.alongside->to,
               step.alongside->seconds);
}

template <class Self, class Place>
void DigObjective<Self, Place>::storeRigAngle(const DigStep& step) {
  if (!step.store) return;
  // Resolved at compile time, so a class without an RA member still compiles and its stored angles
  // are skipped.
  if constexpr (requires(Self & s) { s.RA; }) {
    if (this->refs_.need(*this, self().RA, "RA")) self().RA->*step.store = step.stored;
  }
}

template <class Self, class Place>
void DigObjective<Self, Place>::showDirt(float delay) {
  // kNoDirt is tested first, so pickmesh is checked only on a step that shows dirt.
  if (delay == DigStep::kNoDirt || !this->refs_.need(*this, pickmesh, "pickmesh")) return;
  if (delay > 0)
    this->startSequence(this->onoff(pickmesh, true, delay));
  else
    pickmesh->setActive(true);
}

template <class Self, class Place>
void DigObjective<Self, Place>::finish() {
  for (DigFinish f : Self::plan().finish) {
    switch (f) {
      case DigFinish::ReleaseVehicle:
        this->release(vehcile);
        break;
      case DigFinish::UnlockPlace:
        if (this->refs_.need(*this, PD, "PD")) PD->Lock = false;
        break;
      case DigFinish::InvokeAfter:
        after.invoke();
        break;
    }
  }
}

template <class Self, class Place>
SceneObject* DigObjective<Self, Place>::joint(DigStep::Joint j) {
  switch (j) {
    case J::arrow_1:
      // A class without arrow_1 gets nullptr here instead of a compile error.
      if constexpr (requires(Self & s) { s.arrow_1; }) return self().arrow_1;
      return nullptr;
    case J::arm:
      return arm;
    case J::elbow:
      return elbow;
    case J::Hand:
      return Hand;
  }
  return nullptr;
}

template <class Self, class Place>
void DigObjective<Self, Place>::describeDigger(ClassBuilder<Self>& c) {
  ArmObjective<Self>::describeArm(c);
  c.field("PD", &DigObjective::PD).op("onoffmesh", &Self::onoffmesh);
}

// The member bodies live in this source file, so each digger needs its instantiation here for
// other files to link.
template class DigObjective<dighole, Placedirt>;
template class DigObjective<digholepipe, placedirtpipe>;
template class DigObjective<housedighole, placehousedirt>;
template class DigObjective<PickStones, placestones>;

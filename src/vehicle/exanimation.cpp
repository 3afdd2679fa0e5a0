/*
 * Runs seven scene nodes through a repeating series of poses without any per-frame code: each step
 * starts a tween and names the next step in its completion callback. The targets are absolute
 * poses, so a cycle reaches the same positions wherever the nodes began. repeat() checks the
 * references once per cycle and the later steps dereference them unchecked. step13() closes the
 * loop by calling repeat(), so a failed check there ends the animation.
 */
#include "vehicle/exanimation.h"

#include <algorithm>

#include "platform/Log.h"
#include "platform/Registry.h"
#include "platform/SceneObject.h"
#include "platform/Tween.h"

namespace {
// The machine's poses, in its parent's space; angles in degrees.
const Vec3 kDigSpot{69.27f, 13.27426f, -282.85f};
// Shares its height with kDigSpot, so the drive is level: 2.78 units in x and 2.40 in z.
const Vec3 kDumpSpot{66.49f, 13.27426f, -280.45f};
const Vec3 kArmDown{-20.0f, 0.0f, 0.0f};
const Vec3 kArmUp{0.0f, 0.0f, 0.0f};
const Vec3 kElbowDig{7.66f, 0.0f, 0.0f};
const Vec3 kElbowDump{90.0f, 0.0f, 0.0f};
const Vec3 kHandScoop{-31.5f, -79.313f, -8.248f};
const Vec3 kHandCarry{-120.0f, -79.313f, -8.248f};
const Vec3 kHandTip{0.0f, -79.313f, -8.248f};
const Vec3 kFacingDump{0.0f, 0.0f, 0.0f};
const Vec3 kFacingDig{0.0f, -49.198f, 0.0f};

TweenHandle move(SceneObject& node, Vec3 to, float seconds) {
  return Tween::localMove(node, to, seconds).setEase(Ease::Linear);
}
TweenHandle turn(SceneObject& node, Vec3 to, float seconds) {
  return Tween::localRotate(node, to, seconds).setEase(Ease::Linear);
}
}  // namespace

void exanimation::start() { repeat(); }

// All seven objects are needed; without one the cycle does not run at all.
bool exanimation::ready() {
  bool ok = refs_.need(*this, vehcile, "vehcile");
  // The call stands left of && so that it runs even when ok is already false; all seven references
  // are checked in one pass.
  ok = refs_.need(*this, arm, "arm") && ok;
  ok = refs_.need(*this, elbow, "elbow") && ok;
  ok = refs_.need(*this, hand, "hand") && ok;
  ok = refs_.need(*this, handmesh, "handmesh") && ok;
  ok = refs_.need(*this, particle, "particle") && ok;
  ok = refs_.need(*this, dirt, "dirt") && ok;
  return ok;
}

void exanimation::repeat() {
  if (!ready()) return;
  move(*vehcile, kDigSpot, speed).onComplete([this] { step2(); });
}

void exanimation::step2() {
  turn(*arm, kArmDown, speed).onComplete([this] { step3(); });
}
void exanimation::step3() {
  turn(*elbow, kElbowDig, speed).onComplete([this] { step4(); });
}
void exanimation::step4() {
  turn(*hand, kHandScoop, speed).onComplete([this] { step5(); });
}

void exanimation::step5() {
  handmesh->setActive(true);
  turn(*arm, kArmUp, speed).onComplete([this] { step6(); });
}

void exanimation::step6() {
  turn(*hand, kHandCarry, speed).onComplete([this] { step7(); });
}
void exanimation::step7() {
  move(*vehcile, kDumpSpot, speed).onComplete([this] { step8(); });
}
void exanimation::step8() {
  turn(*vehcile, kFacingDump, speed).onComplete([this] { step9(); });
}
void exanimation::step9() {
  turn(*elbow, kElbowDump, speed).onComplete([this] { step10(); });
}
void exanimation::step10() {
  turn(*hand, kHandTip, speed).onComplete([this] { step11(); });
}

// Each dump grows the first six children of the pile; the next step waits for child 0.
void exanimation::step11() {
  particle->setActive(true);
  dirt->setActive(true);
  const int n = std::min(DirtChildren, dirt->childCount());
  if (n < DirtChildren && !warnedDirt_) {
    warnedDirt_ = true;
    Log::line("exanimation: dirt has fewer than 6 children on " + object().path());
  }
  if (n == 0) {
    // With no child there is no tween to wait for, so the chain is carried on by hand and the
    // cycle is 3 s shorter.
    step12();
    return;
  }
  for (int i = 0; i < n; ++i) {
    SceneObject& pile = *dirt->child(i);
    TweenHandle grow =
        Tween::localScale(pile, Vec3(1.0f, pile.localScale().y + DirtGrowth, 1.0f), DirtSeconds).setEase(Ease::Linear);
    // Only one child may carry the callback; with six, step12() would run six times and start six
    // chains.
    if (i == 0) grow.onComplete([this] { step12(); });
  }
}

void exanimation::step12() {
  particle->setActive(false);
  turn(*vehcile, kFacingDig, speed).onComplete([this] { step13(); });
}

// The arm and elbow go back while the machine already drives off again.
void exanimation::step13() {
  // No callbacks here: repeat() drives over the same duration, so from the second cycle on step2()
  // and step3() find these poses already reached and act as waits.
  turn(*arm, kArmDown, speed);
  turn(*elbow, kElbowDig, speed);
  repeat();
}

void exanimation::describe(ClassBuilder<exanimation>& c) {
  c.field("vehcile", &exanimation::vehcile)
      .field("arm", &exanimation::arm)
      .field("elbow", &exanimation::elbow)
      .field("hand", &exanimation::hand)
      .field("handmesh", &exanimation::handmesh)
      .field("particle", &exanimation::particle)
      .field("dirt", &exanimation::dirt)
      .field("speed", &exanimation::speed);
  c.op("repeat", &exanimation::repeat);
}

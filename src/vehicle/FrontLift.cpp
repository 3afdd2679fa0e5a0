/*
 * Drives two sliding parts from one array of joints, indexed by Leg. Each frame both legs run
 * their own key handling with the one sound borrowed from soundG, while step() moves a single leg
 * for the registered operations.
 */
#include "vehicle/FrontLift.h"

#include "platform/Registry.h"
#include "vehicle/RearArron.h"

namespace {
// A leg's scene-file names and its two operations.
struct LegNames {
  RigJoint::Names fields;
  const char* up;
  const char* down;
};
// Entries must follow the order of Leg, since the same index picks the names and the joint.
constexpr LegNames kLegNames[FrontLift::LegCount] = {
    {kLeftLegNames, "FrontliftupL", "FrontliftdowenL"},
    {kRightLegNames, "FrontliftupR", "FrontliftdowenR"},
};
}  // namespace

FrontLift::FrontLift() {
  for (size_t i = 0; i < LegCount; ++i) legs[i] = RigJoint::slide(kLegNames[i].fields.node);
}

void FrontLift::update() {
  // Without soundG the legs are still driven, with a null sound.
  AudioSource* sound = refs_.need(*this, soundG, "soundG") ? soundG->audioF : nullptr;
  for (RigJoint& leg : legs) leg.drive(sound, refs_, *this);
}

void FrontLift::step(Leg leg, float direction) { legs[leg].step(direction, refs_, *this); }

// Reading the left leg is enough after setLegSpeed(), which writes both.
float FrontLift::legSpeed() const { return legs[Left].speed; }

void FrontLift::setLegSpeed(float unitsPerSecond) { legs[Left].speed = legs[Right].speed = unitsPerSecond; }

void FrontLift::describe(ClassBuilder<FrontLift>& c) {
  c.field("speed", &FrontLift::legSpeed, &FrontLift::setLegSpeed);
  for (size_t i = 0; i < LegCount; ++i) {
    RigJoint::forEachField(kLegNames[i].fields,
                           [&](const char* name, auto member) { c.field(name, &FrontLift::legs, i, member); });
    const Leg leg = static_cast<Leg>(i);
    // leg is captured by value because the operation outlives this loop pass.
    c.op(kLegNames[i].up, [leg](FrontLift& f) { f.step(leg, +1); });
    c.op(kLegNames[i].down, [leg](FrontLift& f) { f.step(leg, -1); });
  }
  c.field("soundG", &FrontLift::soundG);
}

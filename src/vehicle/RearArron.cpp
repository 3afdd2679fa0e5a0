/*
 * Drives eight rig parts from one name table: the constructor makes each part a hinge or a slide,
 * and describe binds the same rows to scene fields and operations. Each frame update steps the
 * parts from their keys and then from the sticks, and lateUpdate aligns the cylinders to the pose
 * that results. The hinges work on angle vectors stored in this object, which scripted motions
 * also write, so manual and scripted movement share one state. start must come before the first
 * update, because it fetches the sound and reads the joints' real angles.
 */
#include "vehicle/RearArron.h"

#include <iterator>
#include <tuple>
#include <utility>

#include "platform/AudioSource.h"
#include "platform/Input.h"
#include "platform/Registry.h"
#include "platform/SceneObject.h"
#include "progress/Bindings.h"
#include "vehicle/ArmLayout.h"

namespace {

// A part's scene-file names: its fields, its stored angles (hinges) and its two operations.
struct PartNames {
  RigJoint::Names fields;
  const char* stored = nullptr;
  // A pointer to member, because this constant table serves every instance; the constructor
  // resolves it against its own object. Null marks a slide.
  Vec3 RearArron::*angles = nullptr;
  const char* up = nullptr;
  const char* down = nullptr;
};

// Rows are indexed by Part, so the two orders must change together. The legs' rows have no speed
// name because describe registers one shared speed for both.
constexpr PartNames kPartNames[RearArron::PartCount] = {
    {.fields = kLeftLegNames, .up = "RearliftupL", .down = "RearliftdowenL"},
    {.fields = kRightLegNames, .up = "RearliftupR", .down = "RearliftdowenR"},
    {.fields = {.node = "arrow0",
                .forwardKey = "KeyFOR_Arrow",
                .enableKey = "KeyAB_Arrow",
                .backKey = "KeyBAK_Arrow",
                .speed = "speedRear_Arron",
                .forwardPos = "forwardPos_Arrow",
                .rearPos = "rearPos_Arrow"},
     .up = "Arrow0up",
     .down = "Arrow0dowen"},
    {.fields = {.node = "Arrow1",
                .forwardKey = "KeyFOR_Arrow1",
                .enableKey = "KeyAB_Arrow1",
                .backKey = "KeyBAK_Arrow1",
                .speed = "speedRear_Arrow1",
                .minValue = "minValue_Arrow1",
                .maxValue = "maxValue_Arrow1",
                .axis = "myRotAxis_Arrow1"},
     .stored = "myRotation_Arrow1",
     .angles = &RearArron::myRotation_Arrow1,
     .up = "Arrow1up",
     .down = "Arrow1dowen"},
    {.fields = {.node = "Arrow2",
                .forwardKey = "KeyFOR_Arrow2",
                .enableKey = "KeyAB_Arrow2",
                .backKey = "KeyBAK_Arrow2",
                .speed = "speedRear_Arrow2",
                .minValue = "minValue_Arrow2",
                .maxValue = "maxValue_Arrow2",
                .axis = "myRotAxis_Arrow2"},
     .stored = "myRotation_Arrow2",
     .angles = &RearArron::myRotation_Arrow2,
     .up = "Arrow2up",
     .down = "Arrow2dowen"},
    {.fields = {.node = "Arrow3",
                .forwardKey = "KeyFOR_Arrow3",
                .enableKey = "KeyAB_Arrow3",
                .backKey = "KeyBAK_Arrow3",
                .speed = "speedRear_Arrow3",
                .minValue = "minValue_Arrow3",
                .maxValue = "maxValue_Arrow3",
                .axis = "myRotAxis_Arrow3"},
     .stored = "myRotation_Arrow3",
     .angles = &RearArron::myRotation_Arrow3,
     .up = "Arrow3up",
     .down = "Arrow3dowen"},
    {.fields = {.node = "Arrow4",
                .forwardKey = "KeyFOR_Arrow4",
                .enableKey = "KeyAB_Arrow4",
                .backKey = "KeyBAK_Arrow4",
                .speed = "speedRear_Arrow4",
                .minValue = "minValue_Arrow4",
                .maxValue = "maxValue_Arrow4",
                .axis = "myRotAxis_Arrow4"},
     .stored = "myRotation_Arrow4",
     .angles = &RearArron::myRotation_Arrow4,
     .up = "Arrow4up",
     .down = "Arrow4dowen"},
    {.fields = {.node = "arrow5",
                .forwardKey = "KeyFOR_Arrow5",
                .enableKey = "KeyAB_Arrow5",
                .backKey = "KeyBAK_Arrow5",
                .speed = "speedRear_Arron5",
                .forwardPos = "forwardPos_Arrow5",
                .rearPos = "rearPos_Arrow5"},
     .up = "Arrow5up",
     .down = "Arrow5dowen"},
};

// The cylinder and linkage pairs' scene-file names, in alignment order.
constexpr std::pair<const char*, const char*> kCylinderNames[] = {
    {"Piston1F", "Piston2F"}, {"Piston1G", "Piston2G"}, {"Piston1B", "Piston2B"}, {"Piston1C", "Piston2C"},
    {"Piston1D", "Piston2D"}, {"Det1D", "Det2D"},       {"Det1C", "Det2C"},
};
// describe uses a row's position here as the index into cylinders, so a count that differs stops
// the build.
static_assert(std::size(kCylinderNames) == std::tuple_size_v<decltype(RearArron::cylinders)>);

}  // namespace

RearArron::RearArron() {
  for (size_t i = 0; i < PartCount; ++i) {
    const PartNames& names = kPartNames[i];
    // A hinge keeps the address of this object's own vector, so whatever writes that vector
    // changes where the hinge's next step starts.
    parts[i] =
        names.angles ? RigJoint::hinge(names.fields.node, this->*names.angles) : RigJoint::slide(names.fields.node);
  }
}

void RearArron::start() {
  // The player's keys and pad layout, also when a level is started on its own.
  Bindings::load().apply();
  ArmLayout::load();
  audioF = getComponent<AudioSource>();
  refs_.need(*this, audioF, "audioF");
  // Replaces what the stored angles held with the node's actual pose, so the first step does not
  // jump. Slides have no angles and are skipped, as is a hinge whose node is unset.
  for (RigJoint& part : parts)
    if (part.angles && part.node) *part.angles = part.node->localEulerAngles();
}

void RearArron::update() {
  // Keys run before sticks, and neither excludes the other: a joint worked by both takes both
  // steps in the same frame.
  for (RigJoint& part : parts) part.drive(audioF, refs_, *this);
  driveBySticks();
}

// Each joint moves at its speed times the stick's share, so it stops as the stick centres.
void RearArron::driveBySticks() {
  // Leaving before the toggle means that digging keeps its value under the key layout.
  if (ArmLayout::layout() == ArmLayout::Keys) return;
  if (Input::padButtonDown(ArmLayout::ToggleButton)) digging = !digging;
  const ArmLayout::Rates rates = ArmLayout::rates();
  // Maps a rate's index to its part: rates[0] moves Joint1 and rates[3] moves Joint4.
  constexpr Part kJoint[ArmLayout::JointCount] = {Joint1, Joint2, Joint3, Joint4};
  bool moving = false;
  // With digging off the loop does not run, so moving stays false and the pitch falls back below.
  for (int j = 0; digging && j < ArmLayout::JointCount; ++j) {
    if (rates[j] == 0.0f) continue;
    // The rate scales the joint's speed: a rate of 0.5 on a joint set to 20 degrees per second
    // turns it at 10.
    step(kJoint[j], rates[j]);
    moving = true;
  }
  // Written only when the sticks start or stop, so that idle sticks do not overwrite the pitch the
  // keys set earlier in the frame. The frames rest, move, move, rest write it twice.
  if (moving != sticksMoving_ && audioF) audioF->pitch = moving ? JointRules::MovingPitch : JointRules::RestPitch;
  sticksMoving_ = moving;
}

void RearArron::lateUpdate() {
  for (const JointRules::CylinderPair& pair : cylinders) JointRules::alignPair(pair);
}

// Shared by the sticks and the scene operations. It leaves the pitch alone, so a caller that wants
// sound sets it itself.
void RearArron::step(Part part, float direction) { parts[part].step(direction, refs_, *this); }

// setLegSpeed writes both legs, so the left one can answer for the pair.
float RearArron::legSpeed() const { return parts[LegL].speed; }

void RearArron::setLegSpeed(float unitsPerSecond) { parts[LegL].speed = parts[LegR].speed = unitsPerSecond; }

void RearArron::setArrow4Rotation(Vec3 eulerDegrees) {
  // Stored before the node is checked, so the angles are kept even when the node is unset.
  myRotation_Arrow4 = eulerDegrees;
  SceneObject* node = parts[Joint4].node;
  if (refs_.need(*this, node, "Arrow4")) node->setLocalEulerAngles(eulerDegrees);
}

// The node itself does not turn here; it follows when joint 1 next steps.
void RearArron::storeArrow1Rotation(Vec3 eulerDegrees) { myRotation_Arrow1 = eulerDegrees; }

void RearArron::describe(ClassBuilder<RearArron>& c) {
  // Bound through the accessors so that one scene value reaches both legs.
  c.field("speed", &RearArron::legSpeed, &RearArron::setLegSpeed);
  for (size_t i = 0; i < PartCount; ++i) {
    const PartNames& names = kPartNames[i];
    RigJoint::forEachField(names.fields,
                           [&](const char* name, auto member) { c.field(name, &RearArron::parts, i, member); });
    if (names.angles) c.field(names.stored, names.angles);
    const Part part = static_cast<Part>(i);
    // The operation runs after this loop has ended, so it captures its own copy of part.
    c.op(names.up, [part](RearArron& r) { r.step(part, +1); });
    c.op(names.down, [part](RearArron& r) { r.step(part, -1); });
  }
  for (size_t i = 0; i < std::size(kCylinderNames); ++i) {
    c.field(kCylinderNames[i].first, &RearArron::cylinders, i, &JointRules::CylinderPair::first);
    c.field(kCylinderNames[i].second, &RearArron::cylinders, i, &JointRules::CylinderPair::second);
  }
  c.field("audioF", &RearArron::audioF);
  c.field("digging", &RearArron::digging);
}

#pragma once
// The rear equipment rig: two stabiliser legs, two sliding arm members and four hinged arm
// joints, moved at fixed rates while their keys are held, plus the hydraulic cylinders that
// follow them. It owns the hydraulic sound (audioF) that every driven part pitches up, and the
// stored joint angles that scripted arm motions write back so that manual control continues
// from the scripted pose.
//
// The tree scene writes its stored angles through ArmRig.
//
// Scene: on the vehicle, with an AudioSource (a looping hydraulic sound) on the same object.

#include <array>
#include <cstddef>

#include "platform/Codec.h"
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/SceneRefs.h"
#include "shared/ArmRig.h"
#include "vehicle/RigJoint.h"

class AudioSource;
class SceneObject;
template <class T>
class ClassBuilder;

class RearArron : public ArmRig {
 public:
  // The eight driven parts, in the order the handler runs them.
  enum Part : size_t { LegL, LegR, Arrow0, Joint1, Joint2, Joint3, Joint4, Arrow5, PartCount };
  // The scene's names for the axis type of each joint: which stored angle its keys drive.
  using RotAxis_Arrow1 = JointRules::Axis;
  using RotAxis_Arrow2 = JointRules::Axis;
  using RotAxis_Arrow3 = JointRules::Axis;
  using RotAxis_Arrow4 = JointRules::Axis;

  // Stored local Euler angles of joints 1 to 4, degrees; scripted arm motions write them.
  Vec3 myRotation_Arrow1{0.0f}, myRotation_Arrow2{0.0f}, myRotation_Arrow3{0.0f}, myRotation_Arrow4{0.0f};

  // The legs and sliding members (units per second, end positions in the parent's space) and
  // the hinged joints (degrees per second, bounds in the read-back range [0, 360)).
  std::array<RigJoint, PartCount> parts;

  // Cylinder and linkage pairs (optional), in alignment order: cylinders F, G, B, C, D, then
  // linkages D and C. Each half faces the other after every frame.
  std::array<JointRules::CylinderPair, 7> cylinders;

  // The hydraulic sound, taken from this object at start; moving parts raise its pitch.
  AudioSource* audioF = nullptr;

  // Under a twin-stick arm layout: true while the sticks work the arm, false while driving.
  bool digging = false;

  RearArron();  // the parts' kinds and stored angles

  // Takes the sound and the joints' current angles as the stored angles.
  void start() override;
  // The eight parts' keys, in Part order, then the sticks under a twin-stick layout.
  void update() override;
  // The cylinders follow the frame's final arm pose.
  void lateUpdate() override;

  // One frame's step of one part: +1 forward (RearliftupL ... Arrow5up), -1 back (...dowen).
  void step(Part part, float direction);
  // The travel speed of both legs (the scene's "speed"), units per second.
  float legSpeed() const;
  void setLegSpeed(float unitsPerSecond);

  // ArmRig: joint 4 stores and takes these angles at once; joint 1 stores them for its next step.
  void setArrow4Rotation(Vec3 eulerDegrees) override;
  void storeArrow1Rotation(Vec3 eulerDegrees) override;

  static void describe(ClassBuilder<RearArron>& c);

 private:
  void driveBySticks();

  SceneRefs refs_;
  bool sticksMoving_ = false;
};

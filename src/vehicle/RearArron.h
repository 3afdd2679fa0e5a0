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

#include "shared/ArmRig.h"
#include "platform/Codec.h"
#include "platform/Component.h"
#include "platform/Math.h"
#include "vehicle/JointRules.h"
#include "vehicle/SceneRefCheck.h"

class AudioSource;
class SceneObject;
template <class T> class ClassBuilder;

class RearArron : public ArmRig {
 public:
  // Which stored angle a joint's keys drive.
  enum class RotAxis_Arrow1 : int { XAxis = 0, YAxis = 1, ZAxis = 2 };
  enum class RotAxis_Arrow2 : int { XAxis = 0, YAxis = 1, ZAxis = 2 };
  enum class RotAxis_Arrow3 : int { XAxis = 0, YAxis = 1, ZAxis = 2 };
  enum class RotAxis_Arrow4 : int { XAxis = 0, YAxis = 1, ZAxis = 2 };

  // Stabiliser legs (positions in the legs' parent space)
  SceneObject* targetA_L = nullptr;
  SceneObject* targetB_R = nullptr;
  float speed = 0.0f;  // units per second, both legs
  int KeyFOR_L = 0, KeyAB_L = 0, KeyBAK_L = 0;
  Vec3 forwardPos_L{0.0f}, rearPos_L{0.0f};
  int KeyFOR_R = 0, KeyAB_R = 0, KeyBAK_R = 0;
  Vec3 forwardPos_R{0.0f}, rearPos_R{0.0f};

  // First sliding member
  SceneObject* arrow0 = nullptr;
  int KeyFOR_Arrow = 0, KeyAB_Arrow = 0, KeyBAK_Arrow = 0;
  Vec3 forwardPos_Arrow{0.0f}, rearPos_Arrow{0.0f};
  float speedRear_Arron = 0.0f;  // units per second

  // Hinged joints 1 to 4: speed in degrees per second, bounds in degrees in the read-back
  // range [0, 360), stored local Euler angles in degrees.
  SceneObject* Arrow1 = nullptr;
  int KeyFOR_Arrow1 = 0, KeyAB_Arrow1 = 0, KeyBAK_Arrow1 = 0;
  float speedRear_Arrow1 = 0.0f, minValue_Arrow1 = 0.0f, maxValue_Arrow1 = 0.0f;
  Vec3 myRotation_Arrow1{0.0f};
  RotAxis_Arrow1 myRotAxis_Arrow1 = RotAxis_Arrow1::XAxis;

  SceneObject* Arrow2 = nullptr;
  int KeyFOR_Arrow2 = 0, KeyAB_Arrow2 = 0, KeyBAK_Arrow2 = 0;
  float speedRear_Arrow2 = 0.0f, minValue_Arrow2 = 0.0f, maxValue_Arrow2 = 0.0f;
  Vec3 myRotation_Arrow2{0.0f};
  RotAxis_Arrow2 myRotAxis_Arrow2 = RotAxis_Arrow2::XAxis;

  SceneObject* Arrow3 = nullptr;
  int KeyFOR_Arrow3 = 0, KeyAB_Arrow3 = 0, KeyBAK_Arrow3 = 0;
  float speedRear_Arrow3 = 0.0f, minValue_Arrow3 = 0.0f, maxValue_Arrow3 = 0.0f;
  Vec3 myRotation_Arrow3{0.0f};
  RotAxis_Arrow3 myRotAxis_Arrow3 = RotAxis_Arrow3::XAxis;

  SceneObject* Arrow4 = nullptr;
  int KeyFOR_Arrow4 = 0, KeyAB_Arrow4 = 0, KeyBAK_Arrow4 = 0;
  float speedRear_Arrow4 = 0.0f, minValue_Arrow4 = 0.0f, maxValue_Arrow4 = 0.0f;
  Vec3 myRotation_Arrow4{0.0f};
  RotAxis_Arrow4 myRotAxis_Arrow4 = RotAxis_Arrow4::XAxis;

  // Second sliding member
  SceneObject* arrow5 = nullptr;
  int KeyFOR_Arrow5 = 0, KeyAB_Arrow5 = 0, KeyBAK_Arrow5 = 0;
  Vec3 forwardPos_Arrow5{0.0f}, rearPos_Arrow5{0.0f};
  float speedRear_Arron5 = 0.0f;  // units per second

  // Cylinder and linkage pairs (optional): each half faces the other after every frame.
  SceneObject* Piston1F = nullptr;
  SceneObject* Piston2F = nullptr;
  SceneObject* Piston1G = nullptr;
  SceneObject* Piston2G = nullptr;
  SceneObject* Piston1B = nullptr;
  SceneObject* Piston2B = nullptr;
  SceneObject* Piston1D = nullptr;
  SceneObject* Piston2D = nullptr;
  SceneObject* Piston1C = nullptr;
  SceneObject* Piston2C = nullptr;
  SceneObject* Det1D = nullptr;
  SceneObject* Det2D = nullptr;
  SceneObject* Det1C = nullptr;
  SceneObject* Det2C = nullptr;

  // The hydraulic sound, taken from this object at start; moving parts raise its pitch.
  AudioSource* audioF = nullptr;

  // Takes the sound and the joints' current angles as the stored angles.
  void start() override;
  // The eight parts' keys, in order: left leg, right leg, arrow0, joints 1-4, arrow5.
  void update() override;
  // The cylinders follow the frame's final arm pose.
  void lateUpdate() override;

  // One frame's step of one part each
  void RearliftupL();     // left leg towards forwardPos_L
  void RearliftdowenL();  // left leg towards rearPos_L
  void RearliftupR();
  void RearliftdowenR();
  void Arrow0up();        // arrow0 towards forwardPos_Arrow
  void Arrow0dowen();     // arrow0 towards rearPos_Arrow
  void Arrow1up();        // joint 1 by +speed * dt, clamped
  void Arrow1dowen();     // joint 1 by -speed * dt, clamped
  void Arrow2up();
  void Arrow2dowen();
  void Arrow3up();
  void Arrow3dowen();
  void Arrow4up();
  void Arrow4dowen();
  void Arrow5up();        // arrow5 towards forwardPos_Arrow5
  void Arrow5dowen();     // arrow5 towards rearPos_Arrow5

  // ArmRig: joint 4 stores and takes these angles at once; joint 1 stores them for its next step.
  void setArrow4Rotation(Vec3 eulerDegrees) override;
  void storeArrow1Rotation(Vec3 eulerDegrees) override;

  static void describe(ClassBuilder<RearArron>& c);

 private:
  void slide(SceneObject* node, const char* field, Vec3 target, float rate);
  void joint(SceneObject* node, const char* field, Vec3& stored, int axis, float direction, float rate,
             float minimum, float maximum);
  void captureJoint(SceneObject* node, Vec3& stored);

  SceneRefCheck refs_;
};

template <> struct EnumNames<RearArron::RotAxis_Arrow1> {
  static auto names() { return JointRules::axisNames(); }
};
template <> struct EnumNames<RearArron::RotAxis_Arrow2> {
  static auto names() { return JointRules::axisNames(); }
};
template <> struct EnumNames<RearArron::RotAxis_Arrow3> {
  static auto names() { return JointRules::axisNames(); }
};
template <> struct EnumNames<RearArron::RotAxis_Arrow4> {
  static auto names() { return JointRules::axisNames(); }
};

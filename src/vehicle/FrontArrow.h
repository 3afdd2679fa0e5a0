#pragma once
// The front loader: a lifting arm, the bucket plate it carries and a linkage part. Raising or
// lowering the arm turns the plate and the linkage back by the same angle, so a carried plate
// keeps its attitude; the plate also tilts on its own keys. A step that would leave its bounds
// is refused, not clamped. It has its own hydraulic sound.
//
// Scene: on the vehicle, with an AudioSource (a looping hydraulic sound) on the same object.

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/SceneRefs.h"

class AudioSource;
class SceneObject;
template <class T>
class ClassBuilder;

class FrontArrow : public Component {
 public:
  int KeyFOR1 = 0, KeyAB1 = 0, KeyBAK1 = 0;  // arm: raise, enable, lower
  int KeyFOR2 = 0, KeyAB2 = 0, KeyBAK2 = 0;  // plate: tilt forward, enable, tilt back
  SceneObject* Det = nullptr;                // linkage that follows the arm
  SceneObject* arm = nullptr;                // the loader arm
  SceneObject* plate = nullptr;              // the bucket plate
  // Stored local Euler angles in degrees, applied every frame; only x ever changes.
  Vec3 armRot{0.0f};
  Vec3 plateRot{0.0f};
  Vec3 DetRot{0.0f};
  float DetSpeed = 0.0f;                             // kept for the scene; the linkage moves at armSpeed
  float armSpeed = 0.0f;                             // degrees per second, also the plate and linkage compensation
  float plateSpeed = 0.0f;                           // degrees per second
  float minArmAngle = 0.0f, maxArmAngle = 0.0f;      // degrees, bounds of armRot.x
  float minDetAngle = 0.0f, maxDetAngle = 0.0f;      // kept for the scene; the linkage is not limited
  float minPlateAngle = 0.0f, maxPlateAngle = 0.0f;  // degrees, bounds of the plate's own tilting
  // Cylinder pairs (optional)
  SceneObject* Pis1T = nullptr;
  SceneObject* Pis2T = nullptr;
  SceneObject* Pis1J = nullptr;
  SceneObject* Pis2J = nullptr;
  SceneObject* Pis1K = nullptr;
  SceneObject* Pis2K = nullptr;
  SceneObject* Pis1H = nullptr;
  SceneObject* Pis2H = nullptr;
  SceneObject* Pis1C = nullptr;
  SceneObject* Pis2C = nullptr;
  AudioSource* audioF = nullptr;  // own hydraulic sound, taken from this object at start
  bool specialbool = false;       // while true: no input, no pose writes (scripted motion stays)

  // Takes the three parts' angles and the sound; clears specialbool.
  void start() override;
  // Bounds, arm, plate, pitch reset, then the pose writes.
  void update() override;
  // The cylinders follow the frame's final pose (also while specialbool is set).
  void lateUpdate() override;

  static void describe(ClassBuilder<FrontArrow>& c);

 private:
  void orderBounds();
  void moveArm(float dt);
  void movePlate(float dt);
  void resetPitchOnRelease();
  void applyPose();
  void setPitch(float pitch);
  static bool within(float value, float lo, float hi) { return lo <= value && value <= hi; }

  SceneRefs refs_;
};

#pragma once
// Stand-ins for the vehicle's drive controller and rear arm rig, which belong to the vehicle
// area: they keep what the flow components ask of them, as the real ones would.

#include "flow/ArmRig.h"
#include "flow/DriveControl.h"

class Registry;
class SceneObject;
template <class T> class ClassBuilder;

class DriveProbe : public DriveControl {
 public:
  int moves = 0;  // CarMove calls
  float lastAccel = 0.0f, lastSteer = 0.0f;

  void CarMove(float accel, float steer) override;
  static void describe(ClassBuilder<DriveProbe>& c);
};

class ArmProbe : public ArmRig {
 public:
  SceneObject* Arrow4 = nullptr;
  Vec3 myRotation_Arrow1{0.0f}, myRotation_Arrow4{0.0f};

  void setArrow4Rotation(Vec3 eulerDegrees) override;
  void storeArrow1Rotation(Vec3 eulerDegrees) override;
  static void describe(ClassBuilder<ArmProbe>& c);
};

void registerFlowProbes(Registry& r);

#pragma once
// Digging objectives. The rear bucket (an object carrying `Tag`) enters the volume: the hit is
// counted, the touched object's mesh is hidden 3 s later and, once enough hits are in, the arm
// is taken over: the vehicle is frozen, a fixed chain of joint turns lowers the arm, closes
// the bucket and lifts it again, the dirt shows in the bucket, the reached angles are written
// into the rig so manual control continues from there, the vehicle is released and the paired
// unloading objective is unlocked. The unloading objective later re-arms the digger.
//
// dighole, digholepipe, housedighole and PickStones run this code and differ only by their
// DigPlan: threshold, order of the entry steps, joints, angles, durations, the rig angles
// written, and the order of the last step.

#include "missions/ArmObjective.h"
#include "missions/DigPlan.h"

template <class Self, class Place>
class DigObjective : public ArmObjective<Self> {
 public:
  using TriggerObjective<Self>::Tag;
  using TriggerObjective<Self>::events;
  using TriggerObjective<Self>::after;
  using TriggerObjective<Self>::count;
  using TriggerObjective<Self>::Lock;
  using ArmObjective<Self>::Hand;
  using ArmObjective<Self>::pickmesh;
  using ArmObjective<Self>::arm;
  using ArmObjective<Self>::elbow;
  using ArmObjective<Self>::vehcile;

  Place* PD = nullptr;  // the paired unloading objective, unlocked after the dig

  // First activation: count = 0 (class-wide), Lock = false.
  void onEnable() override;
  // Logs "<tag><Lock>", then counts an accepted hit and starts the motion at the threshold.
  void onTriggerEnter(SceneObject& other) override;

 protected:
  // Registers the fields every digger has, then the operations.
  static void describeDigger(ClassBuilder<Self>& c);

 private:
  void runStep(size_t index);
  void storeRigAngle(const DigStep& step);
  void showDirt(float delay);
  void finish();
  SceneObject* joint(DigStep::Joint j);
  Self& self() { return static_cast<Self&>(*this); }
};

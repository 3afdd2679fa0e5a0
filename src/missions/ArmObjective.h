#pragma once
// The trigger objectives that take over the rear arm (the diggers and the unloaders): the
// trigger pattern plus the six arm fields they all declare, registered here once.

#include "missions/TriggerObjective.h"

template <class Self>
class ArmObjective : public TriggerObjective<Self> {
 public:
  SceneObject* Hand = nullptr;      // the rear bucket joint
  SceneObject* mesh = nullptr;      // unloading: the load shown in the bucket; digging: not read
  SceneObject* pickmesh = nullptr;  // digging: the dirt shown in the bucket; unloading: not read
  SceneObject* arm = nullptr;       // the joint the rig drives as Arrow2
  SceneObject* elbow = nullptr;     // digging: the joint the rig drives as Arrow3; unloading: not read
  SceneObject* vehcile = nullptr;   // the vehicle, carrying its Rigidbody

 protected:
  // Registers the pattern's fields and operations, then the six arm fields.
  static void describeArm(ClassBuilder<Self>& c) {
    TriggerObjective<Self>::describePattern(c);
    c.field("Hand", &ArmObjective::Hand)
        .field("mesh", &ArmObjective::mesh)
        .field("pickmesh", &ArmObjective::pickmesh)
        .field("arm", &ArmObjective::arm)
        .field("elbow", &ArmObjective::elbow)
        .field("vehcile", &ArmObjective::vehcile);
  }
};

/*
 * Records what the flow code asks of the drive controller and the arm rig, so that tests can read
 * it back, and registers both probes by name.
 */
#include "FlowProbes.h"

#include "platform/Registry.h"
#include "platform/SceneObject.h"

void DriveProbe::CarMove(float accel, float steer) {
  ++moves;
  lastAccel = accel;
  lastSteer = steer;
}

void DriveProbe::describe(ClassBuilder<DriveProbe>& c) { c.field("moves", &DriveProbe::moves); }

void ArmProbe::setArrow4Rotation(Vec3 eulerDegrees) {
  myRotation_Arrow4 = eulerDegrees;
  // Without an Arrow4 object the angles are still recorded, but nothing is turned.
  if (Arrow4) Arrow4->setLocalEulerAngles(eulerDegrees);
}

void ArmProbe::storeArrow1Rotation(Vec3 eulerDegrees) { myRotation_Arrow1 = eulerDegrees; }

void ArmProbe::describe(ClassBuilder<ArmProbe>& c) {
  c.field("Arrow4", &ArmProbe::Arrow4)
      .field("myRotation_Arrow1", &ArmProbe::myRotation_Arrow1)
      .field("myRotation_Arrow4", &ArmProbe::myRotation_Arrow4);
}

void registerFlowProbes(Registry& r) {
  r.add<DriveProbe>("DriveProbe");
  r.add<ArmProbe>("ArmProbe");
}

#pragma once
// What the tree scene needs of the rear digging arm rig (RearArron): its stored joint angles,
// which scripted motions overwrite so that the player's next input continues from the scripted
// pose. The rig derives from this, so scene references and lookups find it as an ArmRig.

#include "platform/Component.h"
#include "platform/Math.h"

class ArmRig : public Component {
 public:
  // Joint 4: stores these local Euler angles (degrees) as myRotation_Arrow4 and turns the
  // joint's node Arrow4 to them at once.
  virtual void setArrow4Rotation(Vec3 eulerDegrees) = 0;
  // Joint 1: stores these local Euler angles (degrees) as myRotation_Arrow1; the rig applies
  // them the next time joint 1 moves.
  virtual void storeArrow1Rotation(Vec3 eulerDegrees) = 0;
};

#pragma once
// What the vehicle placement needs of the vehicle's drive controller: one drive step with a
// given throttle and steering. The drive controller (CarControllerEX) derives from this, so a
// scene reference to it or a lookup on the vehicle finds it as a DriveControl.

#include "platform/Component.h"

class DriveControl : public Component {
 public:
  // Applies steering (steer x maxSteer degrees on the front wheels), drive and brakes to the
  // wheel colliders once; accel and steer are inputs, nominally -1 ... 1.
  virtual void CarMove(float accel, float steer) = 0;
};

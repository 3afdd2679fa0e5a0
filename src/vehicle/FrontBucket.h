#pragma once
// A single hinged front part with one hydraulic cylinder, stepped like a rear arm joint and
// sounding through the rear rig's hydraulic sound (soundT).

#include "vehicle/TickAnimation.h"

class FrontBucket : public TickAnimation {
 public:
  FrontBucket();
  // Pis1T, Pis2T, KeyFOR, KeyAB, KeyBAK, speed, minValue, maxValue, myRotation, target,
  // myRotAxis, soundT; operations Frontbucketfor and Frontbucketrea.
  static void describe(ClassBuilder<FrontBucket>& c);
};

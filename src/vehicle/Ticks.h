#pragma once
// A hinged attachment of the rear equipment with one hydraulic cylinder, stepped like a rear
// arm joint and sounding through the rear rig's hydraulic sound (soundR).

#include "vehicle/TickAnimation.h"

class Ticks : public TickAnimation {
 public:
  Ticks();
  // Piston1A, Piston2A, KeyFOR, KeyAB, KeyBAK, speed, minValue, maxValue, myRotation,
  // target_Ticks, myRotAxis, soundR; operations Ticksup and Ticksdowen.
  static void describe(ClassBuilder<Ticks>& c);
};

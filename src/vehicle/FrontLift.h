#pragma once
// A left and a right sliding front part, moved towards their end positions while their keys
// are held, sounding through the rear rig's hydraulic sound. The parts are the same records,
// under the same scene-file names, as the rear arm's legs.

#include <array>

#include "platform/Component.h"
#include "platform/SceneRefs.h"
#include "vehicle/RigJoint.h"

class RearArron;
template <class T>
class ClassBuilder;

class FrontLift : public Component {
 public:
  enum Leg : size_t { Left, Right, LegCount };

  std::array<RigJoint, LegCount> legs;  // units per second, end positions in the parent's space
  RearArron* soundG = nullptr;          // whose audioF pitch it sets

  FrontLift();  // both legs slide

  void update() override;  // left part, then right part, by the motion-sound rule

  // One frame's step of one part: +1 forward (FrontliftupL/R), -1 back (FrontliftdowenL/R).
  void step(Leg leg, float direction);
  // The travel speed of both parts (the scene's "speed"), units per second.
  float legSpeed() const;
  void setLegSpeed(float unitsPerSecond);

  static void describe(ClassBuilder<FrontLift>& c);

 private:
  SceneRefs refs_;
};

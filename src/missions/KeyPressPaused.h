#pragma once
// Digit keys set the game speed: pause, 0.05, 0.3, normal.

#include "platform/Component.h"
#include "platform/Input.h"

template <class T>
class ClassBuilder;

class KeyPressPaused : public Component {
 public:
  int motionSlow0 = '7';   // time scale 0
  int motionSlow1 = '8';   // time scale 0.05
  int motionMedium = '9';  // time scale 0.3
  int motionFast = '0';    // time scale 1

  // The first of the four keys pressed this frame sets the time scale.
  void update() override;

  static void describe(ClassBuilder<KeyPressPaused>& c);
};

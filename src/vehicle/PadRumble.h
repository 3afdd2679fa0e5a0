#pragma once
// Gamepad rumble for what the machine does to the site: a short pulse each time a sound of
// the breaker's clip starts (the breaker hits rock or concrete), a longer one each time a
// sound of the falling-wall clip starts. Finds the sounds by clip, wherever the level put them.
//
// Scene: once, on the HUD.

#include <map>
#include <string>

#include "platform/Component.h"

class AudioSource;
template <class T>
class ClassBuilder;

class PadRumble : public Component {
 public:
  std::string hitClip = "drill";
  std::string fallClip = "wallbreak";
  float hitStrength = 0.6f, hitSeconds = 0.12f;
  float fallStrength = 1.0f, fallSeconds = 0.5f;

  // Pulses for the sounds that started since the last frame.
  void lateUpdate() override;

  static void describe(ClassBuilder<PadRumble>& c);

 private:
  std::map<const AudioSource*, long> plays_;  // each sound's play count when last seen
};

#pragma once
// Gamepad rumble for what the machine does to the site: a short pulse each time a sound of
// the breaker's clip starts (the breaker hits rock or concrete), a longer one each time a
// sound of the falling-wall clip starts, and a knock when a tool first strikes rock (the
// rear bucket's tip, the breaker's point or the front bucket touching a stone, a boulder or a
// stone-pick spot).
// Finds the sounds by clip and the tools by tag, wherever the level put them.
//
// Scene: once, on the HUD.

#include <map>
#include <string>
#include <vector>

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
  // The tools' trigger volumes by tag, and what counts as rock for them (see RockStrike).
  std::vector<std::string> toolTags = {"Bucket", "Breaker", "Fork"};  // rear tip, breaker, front bucket
  std::vector<std::string> rockTags = {"Rock", "Boulder", "Stone", "Slab"};
  std::vector<std::string> rockObjectives = {"PickStones"};
  float strikeStrength = 0.45f, strikeSeconds = 0.08f;

  // Pulses for the sounds that started and the rock struck since the last frame.
  void lateUpdate() override;

  static void describe(ClassBuilder<PadRumble>& c);

 private:
  bool soundStarted(bool& fell);
  bool rockStruck();
  void watchTools();

  std::map<const AudioSource*, long> plays_;  // each sound's play count when last seen
  float sinceScan_ = -1.0f;                   // seconds since the tools were last looked for
};

#pragma once
// The orbit camera's look speed: a multiplier of the drag and stick turn, kept in the save as
// "CameraSensitivity". A stored value that is not a finite float in [Min, Max] reads as the
// default; the camera's reader says so once per bad value it sees.

#include <cstdint>

class CameraSensitivity {
 public:
  static constexpr const char* Key = "CameraSensitivity";
  static constexpr float Default = 0.33f;
  static constexpr float Min = 0.1f, Max = 1.0f;
  static constexpr float Step = 0.1f;  // one press of the settings row

  // The stored multiplier, or the default; logs one line when the stored value turns bad.
  float read();
  // The same without a word (for the settings row: the camera speaks for it).
  static float stored();
  // Stores value, clamped to [Min, Max] (a non-finite one stores the default).
  static void store(float value);
  // One step up or down from value, on the tenths, within [Min, Max].
  static float stepped(float value, int steps);

 private:
  bool seen_ = false;
  uint32_t lastBits_ = 0;  // the raw value last read, so a bad one is reported once
  float value_ = Default;
};

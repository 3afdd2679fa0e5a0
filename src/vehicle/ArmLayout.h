#pragma once
// How a twin-stick controller works the rear arm. Keys: today's keys and buttons only. ISO: the
// left stick swings (left/right) and moves the dipper (forward out, back in); the right stick
// moves the boom (forward lowers, back raises) and the bucket (left curls, right dumps). SAE:
// as ISO with the two sticks' forward/back swapped. Outside Keys the triggers drive forward
// and back, the D-pad steers, and Y toggles between driving and digging.
//
// Kept in the save as "ArmLayout" (0, 1, 2) and "StickCurve" (0 linear, 1 smooth).

#include <array>

class ArmLayout {
 public:
  enum Layout : int { Keys = 0, Iso = 1, Sae = 2 };
  enum Curve : int { Linear = 0, Smooth = 1 };
  // The arm joints a stick drives, with +1 as the joint's forward direction.
  enum Joint : int { Swing, Boom, Dipper, Bucket, JointCount };
  using Rates = std::array<float, JointCount>;

  static constexpr float DeadZone = 0.15f;
  static constexpr const char* ToggleButton = "y";

  // Reads both settings from the save into the input (a bad value counts as 0, with a log line).
  static void load();
  // Stores both settings and puts them in force.
  static void save(int layout, int curve);
  static int layout();
  static int curve();

  // Share of a joint's full speed for a stick deflection: 0 inside the dead zone, rising to 1
  // at full deflection through the curve, keeping the deflection's sign.
  static float response(float deflection, int curve);
  // Each joint's signed share of its speed from the pad's sticks (all 0 under Keys).
  static Rates rates();
  // Driving from the triggers and the D-pad (0 under Keys).
  static float throttle();
  static float steering();
};

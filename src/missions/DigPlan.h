#pragma once
// The table a digger runs: the steps of its chain of joint turns and the order of its last
// step. The diggers differ only by their DigPlan.

#include <array>
#include <optional>
#include <vector>

#include "platform/Math.h"

class RearArron;

// One step of a dig chain: what happens as it starts, then the turn whose arrival starts the
// next step.
struct DigStep {
  enum class Joint { arrow_1, arm, elbow, Hand };
  struct Turn {
    Joint joint;
    Vec3 to;        // local Euler angles, degrees
    float seconds;  // linear
  };
  static constexpr float kNoDirt = -1.0f;

  Vec3 RearArron::*store = nullptr;              // stored rig angle written as the step starts (null: none)
  Vec3 stored{0.0f};                             // the value written, degrees
  float dirtAfter = kNoDirt;                     // pickmesh switched on: 0 at once, n > 0 after n s
  Turn turn;                                     // its arrival starts the next step
  std::optional<Turn> alongside = std::nullopt;  // starts with `turn`; its arrival does nothing
};

// The last step of a dig, done in the order the plan lists.
enum class DigFinish { ReleaseVehicle, UnlockPlace, InvokeAfter };

struct DigPlan {
  int hitsBeforeMotion;  // accepted hits that start the motion; 0: every hit, count not compared
  bool lockOnEntry;      // Lock set before `events`: a second entry during the motion is ignored
  std::vector<DigStep> steps;
  std::array<DigFinish, 3> finish;
};

// What the plans share.
namespace DigPoses {
// The bucket closed on its load (local Euler angles, degrees).
inline constexpr Vec3 kHandClosed{-80.0f, -79.313f, -8.248f};
inline constexpr Vec3 kHandClosedDeep{-90.0f, -79.313f, -8.248f};
// The trench diggers hand over before they let the vehicle go.
inline constexpr std::array<DigFinish, 3> kTrenchFinish{DigFinish::InvokeAfter, DigFinish::UnlockPlace,
                                                        DigFinish::ReleaseVehicle};
}  // namespace DigPoses

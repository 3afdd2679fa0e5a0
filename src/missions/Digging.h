#pragma once
// Digging objectives. The rear bucket (an object carrying `Tag`) enters the volume: the hit is
// counted, the touched object's mesh is hidden 3 s later and, once enough hits are in, the arm
// is taken over: the vehicle is frozen, a fixed chain of joint turns lowers the arm, closes
// the bucket and lifts it again, the dirt shows in the bucket, the reached angles are written
// into the rig so manual control continues from there, the vehicle is released and the paired
// unloading objective is unlocked. The unloading objective later re-arms the digger.
//
// dighole, digholepipe, housedighole and PickStones run the same code and differ only by
// their DigPlan: threshold, order of the entry steps, joints, angles, durations, the rig
// angles written, and the order of the last step.

#include <array>
#include <optional>
#include <vector>

#include "missions/TriggerObjective.h"

class RearArron;
class Placedirt;
class placedirtpipe;
class placehousedirt;
class placestones;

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

  Vec3 RearArron::*store = nullptr;  // stored rig angle written as the step starts (null: none)
  Vec3 stored{0.0f};                 // the value written, degrees
  float dirtAfter = kNoDirt;         // pickmesh switched on: 0 at once, n > 0 after n s
  Turn turn;                         // its arrival starts the next step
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

template <class Self, class Place> class DigObjective : public TriggerObjective<Self> {
 public:
  using TriggerObjective<Self>::Tag;
  using TriggerObjective<Self>::events;
  using TriggerObjective<Self>::after;
  using TriggerObjective<Self>::count;
  using TriggerObjective<Self>::Lock;

  SceneObject* Hand = nullptr;      // the rear bucket joint
  SceneObject* mesh = nullptr;      // declared for the scene; not read
  SceneObject* pickmesh = nullptr;  // the dirt in the bucket, switched on during the motion
  SceneObject* arm = nullptr;       // the joint the rig drives as Arrow2
  SceneObject* elbow = nullptr;     // the joint the rig drives as Arrow3
  SceneObject* vehcile = nullptr;   // the vehicle, carrying its Rigidbody
  Place* PD = nullptr;              // the paired unloading objective, unlocked after the dig

  // First activation: count = 0 (class-wide), Lock = false.
  void onEnable() override;
  // Logs "<tag><Lock>", then counts an accepted hit and starts the motion at the threshold.
  void onTriggerEnter(SceneObject& other) override;

 protected:
  // Registers the fields every digger has, then the operations.
  static void describeDigger(ClassBuilder<Self>& c);

 private:
  void runStep(size_t index);
  void storeRigAngle(const DigStep& step);
  void showDirt(float after);
  void finish();
  SceneObject* joint(DigStep::Joint j);
  Self& self() { return static_cast<Self&>(*this); }
};

// Two hits start the motion; writes rig angles 1 to 3; releases the vehicle 0.5 s into the
// return, while the elbow is still coming back.
class dighole : public DigObjective<dighole, Placedirt> {
 public:
  SceneObject* arrow_1 = nullptr;  // the joint the rig drives as Arrow1
  RearArron* RA = nullptr;         // the rig whose stored angles the dig writes
  static const DigPlan plan;
  static void describe(ClassBuilder<dighole>& c);
};

// Every accepted entry starts the motion; the trench dig of the pipe levels.
class digholepipe : public DigObjective<digholepipe, placedirtpipe> {
 public:
  SceneObject* arrow_1 = nullptr;  // the joint the rig drives as Arrow1
  RearArron* RA = nullptr;         // the rig whose stored angles the dig writes
  static const DigPlan plan;
  static void describe(ClassBuilder<digholepipe>& c);
};

// As digholepipe, paired with placehousedirt.
class housedighole : public DigObjective<housedighole, placehousedirt> {
 public:
  SceneObject* arrow_1 = nullptr;  // the joint the rig drives as Arrow1
  RearArron* RA = nullptr;         // the rig whose stored angles the dig writes
  static const DigPlan plan;
  static void describe(ClassBuilder<housedighole>& c);
};

// Picks a stone: as digholepipe without the arrow_1 step; it has no rig to write.
class PickStones : public DigObjective<PickStones, placestones> {
 public:
  static const DigPlan plan;
  static void describe(ClassBuilder<PickStones>& c);
};

extern template class DigObjective<dighole, Placedirt>;
extern template class DigObjective<digholepipe, placedirtpipe>;
extern template class DigObjective<housedighole, placehousedirt>;
extern template class DigObjective<PickStones, placestones>;

#pragma once
// Unloading objectives. The loaded bucket (an object carrying `Tag`) enters the volume: the
// vehicle is frozen, the arm straightens, the bucket tips out, the dirt pile grows, the load
// in the bucket is hidden, the paired digger is re-armed and the progress bar advances to
// count / 3. The unload that brings the count to 3 finishes the mission.
//
// Placedirt, placedirtpipe, placehousedirt and placestones run the same chain and differ only
// by their UnloadPlan: when the unload is counted, when the loader effect shows, and what the
// third unload does.

#include <vector>

#include "missions/TriggerObjective.h"

class dighole;
class digholepipe;
class housedighole;
class PickStones;

// What the unload that brings the count to 3 or more does at its end, in the plan's order.
enum class UnloadFinish {
  CompleteNow,      // gm.LevelComplete() at once
  ProcessComplete,  // invoke processcomplete
  Extraplace,       // the extra closing animation
  PickToPlace,      // picks move onto the poses of placings
  ResetOwnCount,    // this class's count = 0
  ResetDigger,      // DH.setcount(0)
  HideMarkers,      // drawing of all HUD markers off
  CompleteLater,    // latelevelcomplete after completeAfter seconds
};

struct UnloadPlan {
  bool countOnEntry;          // false: counted at the end of the unload, after `after`
  float loaderparticleAfter;  // seconds into the pile's growth before the loader effect shows
  std::vector<UnloadFinish> third;
  float completeAfter = 0.0f;  // seconds, for CompleteLater
};

template <class Self, class Dig> class UnloadObjective : public TriggerObjective<Self> {
 public:
  using TriggerObjective<Self>::Tag;
  using TriggerObjective<Self>::events;
  using TriggerObjective<Self>::after;
  using TriggerObjective<Self>::count;
  using TriggerObjective<Self>::Lock;

  static constexpr int kLoads = 3;  // unloads a mission needs

  SceneObject* Hand = nullptr;            // the rear bucket joint
  SceneObject* mesh = nullptr;            // the load shown in the bucket, switched off at the end
  SceneObject* pickmesh = nullptr;        // declared for the scene; not read
  SceneObject* arm = nullptr;             // the joint the rig drives as Arrow2
  SceneObject* elbow = nullptr;           // declared for the scene; not read
  SceneObject* vehcile = nullptr;         // the vehicle, carrying its Rigidbody
  SceneObject* dirt = nullptr;            // the pile; its six children grow with each unload
  SceneObject* particle = nullptr;        // effect on for the whole unload
  SceneObject* loaderparticle = nullptr;  // effect on while the pile grows
  Dig* DH = nullptr;                      // the paired digger, re-armed after each unload
  GameManager* gm = nullptr;              // looked up at the first activation

  // First activation: count = 0 (class-wide), Lock = false, gm looked up.
  void onEnable() override;
  // Accepts the tagged load unless locked and starts the unload.
  void onTriggerEnter(SceneObject& other) override;
  // gm.LevelComplete(); reached by the delayed call "latelevelcomplete" (registered by the
  // classes whose plan completes later).
  void latelevelcomplete();

 protected:
  static void describeUnloader(ClassBuilder<Self>& c);

 private:
  void straightenArm();  // step 1
  void tipBucket();      // step 2
  void growPile();       // step 3
  void endUnload();      // step 4
  void finishMission();
  Self& self() { return static_cast<Self&>(*this); }
};

// Completes the level at once on the third unload.
class Placedirt : public UnloadObjective<Placedirt, dighole> {
 public:
  static const UnloadPlan plan;
  static void describe(ClassBuilder<Placedirt>& c);
};

// Counts at the end of the unload; the third one runs the closing animations and completes
// the level 4 s later.
class placedirtpipe : public UnloadObjective<placedirtpipe, digholepipe> {
 public:
  EventList processcomplete;                  // invoked by the third unload
  SceneObject* finalDigObjects = nullptr;     // declared for the scene; not read
  std::vector<SceneObject*> placings;         // poses the pipe pieces of `picks` move onto
  std::vector<SceneObject*> picks;            // pieces moved by the pick-to-place animation
  std::vector<SceneObject*> extrapicks;       // poses the pieces of `extraplace` move onto
  std::vector<SceneObject*> extraplace;       // pieces moved by Extraplace

  // Each extraplace[i] moves onto extrapicks[i]'s local pose over 3 s, starting i * 0.5 s on.
  void Extraplace();
  // Each picks[i] moves onto placings[i]'s local pose over 2 s, starting i * 1 s on.
  void pickToPlace();

  static const UnloadPlan plan;
  static void describe(ClassBuilder<placedirtpipe>& c);

 private:
  // movers[i] takes poses[i]'s local position and Euler angles over `seconds`, linear, for i
  // below n, the i-th starting i * stagger seconds on; the targets are read now. An entry
  // missing from either list is skipped with one log line.
  void moveOntoPoses(size_t n, const std::vector<SceneObject*>& movers, const char* moversField,
                     const std::vector<SceneObject*>& poses, const char* posesField, float seconds, float stagger);
};

// Completes the level 6 s after the third unload.
class placehousedirt : public UnloadObjective<placehousedirt, housedighole> {
 public:
  EventList processcomplete;               // invoked by the third unload
  SceneObject* finalDigObjects = nullptr;  // declared for the scene; not read
  static const UnloadPlan plan;
  static void describe(ClassBuilder<placehousedirt>& c);
};

// Completes the level 6 s after the third unload, zeroing its own count.
class placestones : public UnloadObjective<placestones, PickStones> {
 public:
  EventList processcomplete;               // invoked by the third unload
  SceneObject* finalDigObjects = nullptr;  // declared for the scene; not read
  static const UnloadPlan plan;
  static void describe(ClassBuilder<placestones>& c);
};

extern template class UnloadObjective<Placedirt, dighole>;
extern template class UnloadObjective<placedirtpipe, digholepipe>;
extern template class UnloadObjective<placehousedirt, housedighole>;
extern template class UnloadObjective<placestones, PickStones>;

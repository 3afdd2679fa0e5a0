#pragma once
// Unloading objectives. The loaded bucket (an object carrying `Tag`) enters the volume: the
// vehicle is frozen, the arm straightens, the bucket tips out, the dirt pile grows, the load
// in the bucket is hidden, the paired digger is re-armed and the progress bar advances to
// count / 3. The unload that brings the count to 3 finishes the mission.
//
// Placedirt, placedirtpipe, placehousedirt and placestones run this chain and differ only by
// their UnloadPlan.

#include "missions/ArmObjective.h"
#include "missions/UnloadPlan.h"

template <class Self, class Dig>
class UnloadObjective : public ArmObjective<Self> {
 public:
  using TriggerObjective<Self>::Tag;
  using TriggerObjective<Self>::events;
  using TriggerObjective<Self>::after;
  using TriggerObjective<Self>::count;
  using TriggerObjective<Self>::Lock;
  using ArmObjective<Self>::Hand;
  using ArmObjective<Self>::mesh;
  using ArmObjective<Self>::arm;
  using ArmObjective<Self>::vehcile;

  static constexpr int kLoads = 3;  // unloads a mission needs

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

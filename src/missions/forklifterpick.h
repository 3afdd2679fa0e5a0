#pragma once
// Forklift work: a pick instance seats a load on the tool; a drop instance (id 1) seats the
// load on the tool on the next slot; three drops complete the level. Both re-parent the load
// (its world pose kept) and tween it into the local pose of a marker object.

#include <string>
#include <vector>

#include "missions/MissionComponent.h"
#include "platform/EventList.h"

template <class T>
class ClassBuilder;

class forklifterpick : public MissionComponent {
 public:
  SceneObject* parent = nullptr;                 // new parent of the taken load (the tool, or the drop area)
  std::vector<SceneObject*> picks;               // drop: slot markers, in drop order
  std::vector<SceneObject*> place;               // the next targets: place[1], place[2] armed after drops 1, 2
  std::string Tag;                               // tag of the object that triggers this instance
  EventList Middle;                              // invoked when a pick or a drop has finished
  static inline int count = 0;                   // loads dropped in the level (class-wide)
  int id = 1;                                    // 1: drop instance; anything else: pick instance
  SceneObject* placeobj = nullptr;               // pick: marker of the load's pose on the tool
  static inline SceneObject* saveobj = nullptr;  // the load on the tool (class-wide)
  GameManager* gm = nullptr;                     // looked up at the first activation

  static constexpr int kDrops = 3;  // drops that complete the level

  // First activation: count = 0, gm looked up.
  void onEnable() override;
  // A tagged object entering is picked (pick instance) or the load on the tool dropped.
  void onTriggerEnter(SceneObject& other) override;
  // The load on the tool does not outlive the scene.
  void onDestroy() override;

  static void describe(ClassBuilder<forklifterpick>& c);

 private:
  void pick(SceneObject& load);
  void drop();
  // picks[count], or null with one log line: then the load stays on the tool and nothing counts.
  SceneObject* freeSlot();
  void dropped();
  void setOwnCollider(bool on);
  bool activated_ = false;
};

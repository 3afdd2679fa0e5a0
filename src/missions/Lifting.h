#pragma once
// Lifting and transport objectives: each re-parents the carried object under a tool or a
// target (its world pose kept) and tweens it into the local pose of a marker object.
//
//   forklifterpick   a pick instance seats a load on the tool; a drop instance (id 1) seats it
//                    on the next slot; three drops complete the level
//   TrafficLifter    lifts a traffic car off its path; touching the ground lets it go again
//   CarLift          single use: moves one scene object into place, the bar by 1/4
//   PipeLinePicking  single use: moves one pipe section into place, the bar by 1/total

#include <string>
#include <vector>

#include "missions/TriggerObjective.h"

class FrontArrow;

class forklifterpick : public MissionComponent {
 public:
  SceneObject* parent = nullptr;      // new parent of the taken load (the tool, or the drop area)
  std::vector<SceneObject*> picks;    // drop: slot markers, in drop order
  std::vector<SceneObject*> place;    // the next targets: place[1], place[2] armed after drops 1, 2
  std::string Tag;                    // tag of the object that triggers this instance
  EventList Middle;                   // invoked when a pick or a drop has finished
  static inline int count = 0;        // loads dropped in the level (class-wide)
  int id = 1;                         // 1: drop instance; anything else: pick instance
  SceneObject* placeobj = nullptr;    // pick: marker of the load's pose on the tool
  static inline SceneObject* saveobj = nullptr;  // the load on the tool (class-wide)
  GameManager* gm = nullptr;          // looked up at the first activation

  static constexpr int kDrops = 3;    // drops that complete the level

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

class TrafficLifter : public MissionComponent {
 public:
  std::string Tag;                     // tag of cars that can be lifted
  SceneObject* parent = nullptr;       // new parent of a lifted car (the tool)
  SceneObject* position = nullptr;     // marker of the lifted car's local pose
  SceneObject* ThisObj = nullptr;      // moved down and up with the lift
  SceneObject* DS_1 = nullptr;         // declared for the scene; not read
  SceneObject* DS_5 = nullptr;         // declared for the scene; not read
  SceneObject* FrontArrow = nullptr;   // declared for the scene; not read
  SceneObject* Piston_1k = nullptr;    // declared for the scene; not read
  SceneObject* Piston_2C = nullptr;    // declared for the scene; not read
  SceneObject* Piston_1H = nullptr;    // declared for the scene; not read
  bool value = false;                  // a car is held
  float speed = 1;                     // seconds of each lift move
  SceneObject* car = nullptr;          // the held car
  float up = 0.6f;                     // local height of ThisObj when ready
  float down = 0.3f;                   // local height of ThisObj while holding
  int id = 1;                          // 1: ready to lift; 2: holding
  ::FrontArrow* FA = nullptr;          // declared for the scene; not read

  static constexpr float kColliderOff = 5.0f;  // seconds colliders stay off after a lift / release

  // First activation: value = false.
  void onEnable() override;
  // Ready: a tagged car is lifted. Holding: touching "Ground" releases it into traffic.
  void onTriggerEnter(SceneObject& other) override;
  // Enables this component's box collider again (delayed call "delayenablecollider").
  void delayenablecollider();
  // After `time` s, enables (value true) or disables obj's box collider.
  Sequence latecollider(SceneObject* obj, bool value, float time);

  static void describe(ClassBuilder<TrafficLifter>& c);

 private:
  void lift(SceneObject& other);
  void letGo();
  void setCarMoving(bool on);  // the car's path tween and its four wheel animations
  bool activated_ = false;
};

// The single-use move shared by CarLift and PipeLinePicking.
template <class Self> class PlaceOnce : public MissionComponent {
 public:
  std::string Tag;                  // tag of the object that fires it
  SceneObject* parent = nullptr;    // new parent of `car`
  SceneObject* tomove = nullptr;    // marker of `car`'s final local pose
  SceneObject* car = nullptr;       // the object moved (a scene reference, not the entering one)
  float speed = 1;                  // seconds of the move
  int id = 2;                       // the one instance with id 1 zeroes the class-wide count
  static inline int count = 0;      // objects moved (class-wide)
  GameManager* gm = nullptr;        // set in the scene
  EventList Call;                   // invoked when the move ends
  bool notrepeat = false;           // this instance has fired

  // First activation: notrepeat = false; count = 0 on the instance with id 1.
  void onEnable() override;
  // The first tagged entry moves `car` into place and advances the bar at once.
  void onTriggerEnter(SceneObject& other) override;

 protected:
  static void describePlaceOnce(ClassBuilder<Self>& c);

 private:
  bool activated_ = false;
};

// Four objects fill the bar; the entering object is tagged "Un".
class CarLift : public PlaceOnce<CarLift> {
 public:
  static constexpr bool kTakesEntering = true;
  float fill() const { return count * 0.25f; }
  static void describe(ClassBuilder<CarLift>& c);
};

// `total` sections fill the bar; the entering object keeps its tag.
class PipeLinePicking : public PlaceOnce<PipeLinePicking> {
 public:
  SceneObject* obj = nullptr;         // turned by angleSet
  SceneObject* disableobj = nullptr;  // its tween animation is switched off by disable
  Vec3 v{0.0f};                       // local Euler angles for angleSet, degrees
  float total = 6;                    // sections for a full bar

  static constexpr bool kTakesEntering = false;
  float fill() const { return static_cast<float>(count) / total; }
  // Sets obj's local Euler angles to v at once.
  void angleSet();
  // Switches off the tween animation on disableobj.
  void disable();
  static void describe(ClassBuilder<PipeLinePicking>& c);
};

extern template class PlaceOnce<CarLift>;
extern template class PlaceOnce<PipeLinePicking>;

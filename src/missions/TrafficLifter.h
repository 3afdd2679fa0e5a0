#pragma once
// Lifts a traffic car off its path onto the tool (re-parented, its world pose kept) and lets
// it go back into traffic when the tool touches the ground.

#include <string>

#include "missions/MissionComponent.h"

template <class T>
class ClassBuilder;

class FrontArrow;

class TrafficLifter : public MissionComponent {
 public:
  std::string Tag;                    // tag of cars that can be lifted
  SceneObject* parent = nullptr;      // new parent of a lifted car (the tool)
  SceneObject* position = nullptr;    // marker of the lifted car's local pose
  SceneObject* ThisObj = nullptr;     // moved down and up with the lift
  SceneObject* DS_1 = nullptr;        // declared for the scene; not read
  SceneObject* DS_5 = nullptr;        // declared for the scene; not read
  SceneObject* FrontArrow = nullptr;  // declared for the scene; not read
  SceneObject* Piston_1k = nullptr;   // declared for the scene; not read
  SceneObject* Piston_2C = nullptr;   // declared for the scene; not read
  SceneObject* Piston_1H = nullptr;   // declared for the scene; not read
  bool value = false;                 // a car is held
  float speed = 1;                    // seconds of each lift move
  SceneObject* car = nullptr;         // the held car
  float up = 0.6f;                    // local height of ThisObj when ready
  float down = 0.3f;                  // local height of ThisObj while holding
  int id = 1;                         // 1: ready to lift; 2: holding
  ::FrontArrow* FA = nullptr;         // declared for the scene; not read

  static constexpr float kColliderOff = 5.0f;  // seconds colliders stay off after a lift / release

  // First activation: value = false.
  void onEnable() override;
  // Ready: a tagged car is lifted. Holding: touching "Ground" releases it into traffic.
  void onTriggerEnter(SceneObject& other) override;
  // Enables this component's box collider again (delayed call "delayenablecollider").
  void delayenablecollider();
  // After `time` s, enables (value true) or disables obj's box collider.
  Sequence latecollider(SceneObject* obj, bool on, float time);

  static void describe(ClassBuilder<TrafficLifter>& c);

 private:
  void lift(SceneObject& other);
  void letGo();
  void setCarMoving(bool on);  // the car's path tween and its four wheel animations
  bool activated_ = false;
};

#pragma once
// The single-use move shared by CarLift and PipeLinePicking: the first tagged entry re-parents
// one scene object (its world pose kept), tweens it into the local pose of a marker object
// and advances the bar at once.

#include <string>

#include "missions/MissionComponent.h"
#include "platform/EventList.h"

template <class T>
class ClassBuilder;

template <class Self>
class PlaceOnce : public MissionComponent {
 public:
  std::string Tag;                // tag of the object that fires it
  SceneObject* parent = nullptr;  // new parent of `car`
  SceneObject* tomove = nullptr;  // marker of `car`'s final local pose
  SceneObject* car = nullptr;     // the object moved (a scene reference, not the entering one)
  float speed = 1;                // seconds of the move
  int id = 2;                     // the one instance with id 1 zeroes the class-wide count
  static inline int count = 0;    // objects moved (class-wide)
  GameManager* gm = nullptr;      // set in the scene
  EventList Call;                 // invoked when the move ends
  bool notrepeat = false;         // this instance has fired

  // First activation: notrepeat = false; count = 0 on the instance with id 1.
  void onEnable() override;
  // The first tagged entry moves `car` into place and advances the bar at once.
  void onTriggerEnter(SceneObject& other) override;

 protected:
  static void describePlaceOnce(ClassBuilder<Self>& c);

 private:
  bool activated_ = false;
};

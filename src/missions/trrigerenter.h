#pragma once
// A tagged entry invokes Middle and freezes the vehicle.

#include <string>

#include "missions/MissionComponent.h"
#include "platform/EventList.h"

template <class T>
class ClassBuilder;

class trrigerenter : public MissionComponent {
 public:
  EventList Middle;  // invoked on a tagged entry
  std::string Tag;
  SceneObject* vehcile = nullptr;  // the vehicle, carrying its Rigidbody

  // Logs the entering object's name; a tagged one invokes Middle, then freezes the vehicle.
  void onTriggerEnter(SceneObject& other) override;

  static void describe(ClassBuilder<trrigerenter>& c);
};

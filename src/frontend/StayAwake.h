#pragma once
// Keeps the screen on for the whole process; one object of it survives scene loads.

#include "platform/Component.h"

template <class T>
class ClassBuilder;

class StayAwake : public Component {
 public:
  static bool created;  // the surviving object exists

  // The first one keeps its object across scene loads; a later one removes its own object.
  // Both keep the screen from sleeping.
  void awake() override;

  static void describe(ClassBuilder<StayAwake>& c);
};

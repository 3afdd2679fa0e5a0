#pragma once
// Counts the times a tool's trigger volume (the rear bucket's tip, the breaker's point, the
// front bucket) first touches rock: an object with one of the rock tags, or a volume that
// carries one of the rock objectives (the stone pick of a dig spot). PadRumble adds it to the
// tools and turns the count into pulses.
//
// Scene: added at run time, on each tool's trigger.

#include <string>
#include <vector>

#include "platform/Component.h"

template <class T>
class ClassBuilder;

class RockStrike : public Component {
 public:
  std::vector<std::string> rockTags;        // tags of rock and stone
  std::vector<std::string> rockObjectives;  // component types that make a volume rock
  int strikes = 0;                          // first contacts not yet turned into a pulse

  void onTriggerEnter(SceneObject& other) override;

  static void describe(ClassBuilder<RockStrike>& c);

 private:
  bool isRock(const SceneObject& other) const;
};

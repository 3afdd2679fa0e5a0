#pragma once
// Inert; kept so scenes that carry it load.

#include <vector>

#include "platform/Component.h"

template <class T>
class ClassBuilder;

class SceneObject;

class AssignLayer : public Component {
 public:
  std::vector<SceneObject*> assignObject;
  int layernumber = 8;

  // First activation: schedules "assign" 10 s later.
  void onEnable() override;
  // Does nothing.
  void assign();

  static void describe(ClassBuilder<AssignLayer>& c);

 private:
  bool activated_ = false;
};

#pragma once
// A water volume: the player's vehicle entering ends the game.

#include "missions/MissionComponent.h"

template <class T>
class ClassBuilder;

class water : public MissionComponent {
 public:
  GameManager* gm = nullptr;  // looked up at the first activation

  void onEnable() override;
  // "Player" entering ends the game; any other tag (a tool part) does not.
  void onTriggerEnter(SceneObject& other) override;

  static void describe(ClassBuilder<water>& c);

 private:
  bool activated_ = false;
};

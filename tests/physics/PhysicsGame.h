#pragma once
// A headless game with the physics engine running: the test harness plus the physics module.

#include "PhysicsProbes.h"
#include "engine/physics/PhysicsModule.h"
#include "support/TestGame.h"

struct PhysicsGame {
  TestGame game{{registerPhysicsProbes}};
  physics::PhysicsModule physics;  // after the game: it joins the game's engine

  explicit PhysicsGame(const std::string& fixture = "") {
    if (!fixture.empty()) game.loadFile(fixture);
  }
  SceneObject& object(const std::string& path) { return game.object(path); }
  template <class T>
  T& component(const std::string& path) {
    return game.component<T>(path);
  }
  void seconds(double s) { game.seconds(s); }
  void frames(int n) { game.frames(n); }
};

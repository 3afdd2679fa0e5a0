#pragma once
// A headless game with the terrain, the sandbox's components and the physics running.

#include "engine/physics/PhysicsModule.h"
#include "engine/terrain/TerrainComponents.h"
#include "sandbox/SandboxComponents.h"
#include "support/TestGame.h"

struct TerrainGame {
  TestGame game{{registerTerrainComponents, registerSandboxComponents}};
  physics::PhysicsModule physics;  // after the game: it joins the game's engine

  explicit TerrainGame(const std::string& fixture) { game.loadFile(fixture); }
  SceneObject& object(const std::string& path) { return game.object(path); }
  template <class T>
  T& component(const std::string& path) {
    return game.component<T>(path);
  }
};

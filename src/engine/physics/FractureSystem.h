#pragma once
// The breaking walls of the physics module: splits each FracturedObject into chunk objects,
// breaks chunks loose on hard hits (and the chunks they carried with them), tells the game's
// ChunkDetachHook components, and destroys loose chunks after the wall's delay.

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/physics/FractureLayout.h"

class BoxCollider;
class FracturedObject;
class SceneObject;

namespace physics {

class PhysicsModule;

class FractureSystem {
 public:
  explicit FractureSystem(PhysicsModule& module);
  ~FractureSystem();

  // A wall became active: it is split at the next step (once in its life).
  void enable(FracturedObject& wall);
  // Before a step: splits walls waiting for it.
  void beforeStep();
  // After a step: breaks chunks hit hard enough, then removes the chunks that are due.
  void afterStep();
  bool isChunk(const SceneObject& object) const;
  // An object is going away: forget it as a wall or chunk.
  void forget(const SceneObject& object);

 private:
  struct Chunk {
    SceneObject* object = nullptr;
    BoxCollider* collider = nullptr;
    bool attached = true;
  };
  struct Wall {
    FracturedObject* component = nullptr;
    SceneObject* object = nullptr;
    std::unique_ptr<FractureLayout> layout;
    std::vector<Chunk> chunks;
    bool split = false;
  };
  struct Removal {
    std::uint64_t id;
    SceneObject* object;
    double due;
  };

  // The wall's component is still on its object (it may have been removed alone).
  bool alive(const Wall& wall) const;
  void split(Wall& wall);
  void breakLoose(Wall& wall, int index);
  void callHooks(SceneObject& holder, SceneObject& chunk);

  PhysicsModule& module_;
  std::vector<std::unique_ptr<Wall>> walls_;
  std::unordered_map<const FracturedObject*, Wall*> byComponent_;
  std::unordered_map<std::uint64_t, std::pair<Wall*, int>> chunks_;  // by object id
  std::vector<Removal> removals_;
};

}  // namespace physics

#pragma once
// A breakable wall: at its first physics step the object's box (its BoxCollider, else its
// MeshRenderer's size) is split into `chunks` child objects "Chunk 0", "Chunk 1", ..., each
// with a box MeshRenderer (the wall's look) and a BoxCollider, standing still while attached.
// A chunk breaks loose when a hit on it exceeds `breakImpulse`, or when the chunk under it has
// gone; it then gets a Rigidbody, falls, and is destroyed `removeDelay` seconds later unless
// `keepChunks` is set. The wall itself should have no Rigidbody.
//
// The game hears of each chunk that breaks loose through ChunkDetachHook.

#include <string>

#include "platform/Component.h"
#include "platform/Math.h"

template <class T>
class ClassBuilder;
class SceneObject;

class FracturedObject : public Component {
 public:
  int chunks = 60;               // number of chunks (1 to 10000)
  float breakImpulse = 8000.0f;  // N·s one chunk must take in a step (the 8 t vehicle at ~1.5 m/s)
  float removeDelay = 5.0f;      // seconds a loose chunk stays before it is destroyed
  bool keepChunks = false;       // loose chunks stay for good
  float chunkMass = 50.0f;       // kilograms of each loose chunk
  std::string chunkComponent;    // registered component type added to every chunk ("" none)

  static void describe(ClassBuilder<FracturedObject>& c);
};

// Implemented by game components on a chunk or on its fractured object. Called once per chunk,
// in the physics step, right after it broke loose: it already has its Rigidbody and (unless
// the wall keeps its chunks) its removal is scheduled.
class ChunkDetachHook {
 public:
  virtual ~ChunkDetachHook() = default;
  virtual void onChunkDetached(SceneObject& chunk) = 0;
};

#pragma once
// The chunk component of the fractured walls of levels 6 and 10: it counts the chunks that
// break loose, fills the bar and completes the level at 60 / 95 chunks.

#include "missions/MissionComponent.h"
#include "platform/FracturedObject.h"

template <class T>
class ClassBuilder;

class WallChunk : public MissionComponent, public ChunkDetachHook {
 public:
  static inline int count = 0;  // chunks detached in the level (class-wide)
  GameManager* gm = nullptr;    // looked up when the chunk is created

  // Creation: count = 0, gm looked up.
  void awake() override;
  // Levels 6 and 10: counts the chunk, fills the bar, completes the level at the wall's total.
  void onChunkDetached(SceneObject& chunk) override;

  static void describe(ClassBuilder<WallChunk>& c);
};

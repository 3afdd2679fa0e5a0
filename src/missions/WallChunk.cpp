/*
 * Adds each chunk that breaks loose in a listed level to one class-wide count, which drives the
 * bar, the completion and the sound. Creating a chunk zeroes that count for all of them, so the
 * wall must exist in full before its first chunk detaches.
 */
#include "missions/WallChunk.h"

#include "flow/GameManager.h"
#include "platform/AudioSource.h"
#include "platform/Registry.h"
#include "progress/Preferences.h"

namespace {
// The fractured-wall levels: chunks for a full bar and the sound each loose chunk plays.
struct WallLevel {
  int level;
  int chunks;
  AudioSource* GameManager::*sound;
  const char* soundField;
};
const WallLevel kWallLevels[] = {
    {6, 60, &GameManager::wallbreak, "gm.wallbreak"},
    {10, 95, &GameManager::AC, "gm.AC"},
};
}  // namespace

void WallChunk::awake() {
  count = 0;
  gm = findGameManager();
}

void WallChunk::onChunkDetached(SceneObject& chunk) {
  (void)chunk;
  const int level = Preferences::Instance().Level();
  for (const WallLevel& wall : kWallLevels) {
    if (level != wall.level) continue;
    ++count;
    // The cast keeps the fraction: chunk 30 of 60 gives 0.5, where integer division would give 0.
    fillBar(gm, static_cast<float>(count) / wall.chunks, 0);
    if (!refs_.need(*this, gm, "gm")) continue;
    if (count >= wall.chunks) gm->LevelComplete();
    playIfQuiet(gm->*wall.sound, wall.soundField);
  }
}

void WallChunk::describe(ClassBuilder<WallChunk>& c) {
  c.classField("count", &WallChunk::count).field("gm", &WallChunk::gm);
}

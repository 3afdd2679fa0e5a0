#pragma once
// The mission objective components.

class Registry;

// Adds the diggers, unloaders, demolition and lifting objectives, the generic triggers and
// relays, the scene utilities and WallChunk (the chunk component of fractured walls).
void registerMissionComponents(Registry& registry);

/*
 * Registers the deformable terrain component under its scene name.
 */
#include "engine/terrain/TerrainComponents.h"

#include "platform/DeformableTerrain.h"
#include "platform/Registry.h"

void registerTerrainComponents(Registry& r) { r.add<DeformableTerrain>("DeformableTerrain"); }

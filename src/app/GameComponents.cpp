/*
 * Hands one registry to the engine's registration function first and then to one function per game
 * area, so a new area's components become available by adding its call here.
 */
#include "app/GameComponents.h"

#include "ads/AdsComponents.h"
#include "engine/terrain/TerrainComponents.h"
#include "flow/FlowComponents.h"
#include "frontend/FrontendComponents.h"
#include "missions/MissionComponents.h"
#include "platform/Registry.h"
#include "sandbox/SandboxComponents.h"
#include "vehicle/VehicleComponents.h"

void registerGameComponents(Registry& r) {
  registerEngineComponents(r);
  registerFlowComponents(r);
  registerFrontendComponents(r);
  registerMissionComponents(r);
  registerVehicleComponents(r);
  registerAdsComponents(r);
  registerTerrainComponents(r);
  registerSandboxComponents(r);
}

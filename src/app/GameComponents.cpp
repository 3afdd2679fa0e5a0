#include "app/GameComponents.h"

#include "platform/Registry.h"

// The app's CMakeLists defines BACKHOE_HAVE_<AREA> for every area that is built.
#ifdef BACKHOE_HAVE_FLOW
#include "flow/FlowComponents.h"
#endif
#ifdef BACKHOE_HAVE_FRONTEND
#include "frontend/FrontendComponents.h"
#endif
#ifdef BACKHOE_HAVE_MISSIONS
#include "missions/MissionComponents.h"
#endif
#ifdef BACKHOE_HAVE_VEHICLE
#include "vehicle/VehicleComponents.h"
#endif
#ifdef BACKHOE_HAVE_ADS
#include "ads/AdsComponents.h"
#endif
#ifdef BACKHOE_HAVE_TERRAIN
#include "engine/terrain/TerrainComponents.h"
#endif
#ifdef BACKHOE_HAVE_SANDBOX
#include "sandbox/SandboxComponents.h"
#endif

void registerGameComponents(Registry& r) {
  registerEngineComponents(r);
#ifdef BACKHOE_HAVE_FLOW
  registerFlowComponents(r);
#endif
#ifdef BACKHOE_HAVE_FRONTEND
  registerFrontendComponents(r);
#endif
#ifdef BACKHOE_HAVE_MISSIONS
  registerMissionComponents(r);
#endif
#ifdef BACKHOE_HAVE_VEHICLE
  registerVehicleComponents(r);
#endif
#ifdef BACKHOE_HAVE_ADS
  registerAdsComponents(r);
#endif
#ifdef BACKHOE_HAVE_TERRAIN
  registerTerrainComponents(r);
#endif
#ifdef BACKHOE_HAVE_SANDBOX
  registerSandboxComponents(r);
#endif
}

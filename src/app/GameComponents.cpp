#include "app/GameComponents.h"

#include "ads/AdsComponents.h"
#include "flow/FlowComponents.h"
#include "frontend/FrontendComponents.h"
#include "missions/MissionComponents.h"
#include "platform/Registry.h"
#include "vehicle/VehicleComponents.h"

void registerGameComponents(Registry& r) {
  registerEngineComponents(r);
  registerFlowComponents(r);
  registerFrontendComponents(r);
  registerMissionComponents(r);
  registerVehicleComponents(r);
  registerAdsComponents(r);
}

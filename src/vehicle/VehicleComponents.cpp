/*
 * Connects each vehicle component type to a name in the registry.
 */
#include "vehicle/VehicleComponents.h"

#include "platform/Registry.h"
#include "vehicle/Cabin.h"
#include "vehicle/CameraOrbitEx.h"
#include "vehicle/CarControllerEX.h"
#include "vehicle/FrontArrow.h"
#include "vehicle/FrontBucket.h"
#include "vehicle/FrontLift.h"
#include "vehicle/PadModeIndicator.h"
#include "vehicle/PadRumble.h"
#include "vehicle/Ponit.h"
#include "vehicle/RearArron.h"
#include "vehicle/RockStrike.h"
#include "vehicle/Rotate.h"
#include "vehicle/Ticks.h"
#include "vehicle/WheelMover.h"
#include "vehicle/editSteer.h"
#include "vehicle/exanimation.h"
#include "vehicle/updateHand.h"

// Each string repeats its class name letter for letter, including the lower-case initials and the
// spelling Ponit. Renaming a class does not change its string, so the registered name can stay the
// same. The headers above supply the full class definitions that the template calls use.
void registerVehicleComponents(Registry& registry) {
  registry.add<RearArron>("RearArron");
  registry.add<FrontArrow>("FrontArrow");
  registry.add<FrontBucket>("FrontBucket");
  registry.add<FrontLift>("FrontLift");
  registry.add<CarControllerEX>("CarControllerEX");
  registry.add<editSteer>("editSteer");
  registry.add<WheelMover>("WheelMover");
  registry.add<Cabin>("Cabin");
  registry.add<Ticks>("Ticks");
  registry.add<updateHand>("updateHand");
  registry.add<exanimation>("exanimation");
  registry.add<CameraOrbitEx>("CameraOrbitEx");
  registry.add<Rotate>("Rotate");
  registry.add<Ponit>("Ponit");
  registry.add<PadModeIndicator>("PadModeIndicator");
  registry.add<PadRumble>("PadRumble");
  // PadRumble adds this one to the tools at run time, yet it is registered like the rest.
  registry.add<RockStrike>("RockStrike");
}

/*
 * Ties each sandbox component class to the name that scene files use, so a changed string breaks
 * existing scenes.
 */
#include "sandbox/SandboxComponents.h"

#include "platform/Registry.h"
#include "sandbox/SandboxPause.h"
#include "sandbox/SoilBin.h"
#include "sandbox/SoilBucket.h"
#include "sandbox/SoilReadout.h"

void registerSandboxComponents(Registry& r) {
  r.add<SoilBucket>("SoilBucket");
  r.add<SoilBin>("SoilBin");
  r.add<SoilReadout>("SoilReadout");
  r.add<SandboxPause>("SandboxPause");
}

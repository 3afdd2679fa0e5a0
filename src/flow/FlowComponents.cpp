/*
 * Enters the ten game-flow component classes in the registry it is given, each under a string
 * equal to its class name.
 */
#include "flow/FlowComponents.h"

#include "flow/GameManager.h"
#include "flow/HoldCaption.h"
#include "flow/LevelManager.h"
#include "flow/MissionUI.h"
#include "flow/ObjectiveLine.h"
#include "flow/OnScreenControls.h"
#include "flow/PaintMarks.h"
#include "flow/VerticalScrollSnap.h"
#include "flow/saveposition.h"
#include "flow/scenehandler.h"
#include "platform/Registry.h"

// A new flow component needs both its include above and a line here with its own name.
void registerFlowComponents(Registry& r) {
  r.add<GameManager>("GameManager");
  r.add<LevelManager>("LevelManager");
  r.add<saveposition>("saveposition");
  r.add<VerticalScrollSnap>("VerticalScrollSnap");
  r.add<scenehandler>("scenehandler");
  r.add<MissionUI>("MissionUI");
  r.add<ObjectiveLine>("ObjectiveLine");
  r.add<HoldCaption>("HoldCaption");
  r.add<PaintMarks>("PaintMarks");
  r.add<OnScreenControls>("OnScreenControls");
}

/*
 * Enters the mission component types in the registry, each under a string equal to its class name.
 * The function only fills the registry it is given and keeps no state of its own. A new component
 * needs both an include above and an add call in the function.
 */
#include "missions/MissionComponents.h"

#include "missions/AssignLayer.h"
#include "missions/BreakMountain.h"
#include "missions/CarLift.h"
#include "missions/DontDestroyOnLoad.h"
#include "missions/KeyPressPaused.h"
#include "missions/PickStones.h"
#include "missions/PipeLinePicking.h"
#include "missions/Placedirt.h"
#include "missions/TrafficLifter.h"
#include "missions/WallChunk.h"
#include "missions/WaterFlow.h"
#include "missions/breakstones.h"
#include "missions/dighole.h"
#include "missions/digholepipe.h"
#include "missions/forklifterpick.h"
#include "missions/generictrrigerenter.h"
#include "missions/housedighole.h"
#include "missions/ondisable.h"
#include "missions/onenable.h"
#include "missions/placedirtpipe.h"
#include "missions/placehousedirt.h"
#include "missions/placestones.h"
#include "missions/trrigerenter.h"
#include "missions/water.h"
#include "platform/Registry.h"

void registerMissionComponents(Registry& r) {
  // Digging and unloading
  r.add<dighole>("dighole");
  // The string is independent of the C++ identifier: renaming the class alone leaves the
  // registered name as it was.
  r.add<digholepipe>("digholepipe");
  r.add<housedighole>("housedighole");
  r.add<PickStones>("PickStones");
  r.add<Placedirt>("Placedirt");
  r.add<placedirtpipe>("placedirtpipe");
  r.add<placehousedirt>("placehousedirt");
  r.add<placestones>("placestones");
  // Demolition
  r.add<BreakMountain>("BreakMountain");
  r.add<breakstones>("breakstones");
  r.add<WallChunk>("WallChunk");
  // Lifting and transport
  r.add<forklifterpick>("forklifterpick");
  r.add<TrafficLifter>("TrafficLifter");
  // CarLift and PipeLinePicking are entered as themselves. Their common base PlaceOnce has no
  // entry; each class's describe adds the shared fields through describePlaceOnce.
  r.add<CarLift>("CarLift");
  r.add<PipeLinePicking>("PipeLinePicking");
  // Generic triggers and relays
  r.add<generictrrigerenter>("generictrrigerenter");
  r.add<trrigerenter>("trrigerenter");
  r.add<water>("water");
  r.add<onenable>("onenable");
  r.add<ondisable>("ondisable");
  r.add<AssignLayer>("AssignLayer");
  // Scene utilities
  r.add<WaterFlow>("WaterFlow");
  r.add<DontDestroyOnLoad>("DontDestroyOnLoad");
  r.add<KeyPressPaused>("KeyPressPaused");
}

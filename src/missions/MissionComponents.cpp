#include "missions/MissionComponents.h"

#include "missions/Demolition.h"
#include "missions/Digging.h"
#include "missions/GenericTriggers.h"
#include "missions/Lifting.h"
#include "missions/SceneUtilities.h"
#include "missions/Unloading.h"
#include "platform/Registry.h"

void registerMissionComponents(Registry& r) {
  // Digging and unloading
  r.add<dighole>("dighole");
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

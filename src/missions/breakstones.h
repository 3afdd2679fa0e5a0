#pragma once
// Drilling through three stones in order: each break plays a stage of the progression (the
// next stone made breakable, the markers moved on, the water surface extended, a group of
// extra pieces sunk).

#include <array>
#include <vector>

#include "missions/DrillObjective.h"

class HudMarker;

// One row of the three-stone progression, chosen by the count before a break.
struct StoneStage {
  enum class Collider { None, Mesh, Box };
  int nextStone;          // stones[] entry made breakable, -1 none
  Collider nextCollider;  // which of its colliders is enabled
  int markerShown;        // h[] entry shown, -1 none
  Vec3 waterPosition;     // absolute local values of the water surface
  Vec3 waterRotation;     // local Euler angles, degrees
  Vec3 waterScale;
  float waterSeconds;
  int firstExtra, lastExtra;  // extrastones[] entries sunk
  float extraY;               // local height they sink to, over 1 s
  const char* logLine;
  bool logBeforeExtras;
  int markerHidden;  // h[] entry hidden
};

class breakstones : public DrillObjective<breakstones> {
 public:
  SceneObject* water = nullptr;           // the water surface the stages move
  std::vector<SceneObject*> stones;       // the stones to break in order (3)
  std::vector<SceneObject*> extrastones;  // pieces sunk by the stages (14)
  std::vector<HudMarker*> h;              // one marker per stone (3)

  static const std::array<StoneStage, 3> stages;
  static void describe(ClassBuilder<breakstones>& c);

 protected:
  void advanceStage(int countBefore) override;

 private:
  void enableNextStone(const StoneStage& s);
  void moveWater(const StoneStage& s);
  void sinkExtras(const StoneStage& s);
  void marker(int index, bool shown);
};

extern template class DrillObjective<breakstones>;

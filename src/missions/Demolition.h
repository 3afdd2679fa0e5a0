#pragma once
// Demolition objectives.
//
// BreakMountain and breakstones sit on the breaking tool's trigger volume. An object carrying
// `Tag` or `Tag1` that stays in it for 5 s of uninterrupted contact breaks: its collider goes,
// its visible parts hide, its broken pieces (child #0) show, the bar advances to count / total
// and from `total` breaks on `processcomplete` is invoked. breakstones also plays a stage of
// its three-stone progression on each break (next stone, markers, water, sunk pieces).
//
// WallChunk is the chunk component of the fractured walls of levels 6 and 10: it counts the
// chunks that break loose, fills the bar and completes the level at 60 / 95 chunks.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "missions/TriggerObjective.h"
#include "platform/FracturedObject.h"

class HudMarker;

template <class Self> class DrillObjective : public MissionComponent {
 public:
  static constexpr float kBreakSeconds = 5.0f;  // contact a break needs

  SceneObject* vehcile = nullptr;       // declared for the scene; not read
  SceneObject* handparticle = nullptr;  // the tool's effect, on while drilling
  SceneObject* fakeobj = nullptr;       // the object being drilled
  std::string Tag;                      // breakables with a box collider; visible parts: children #1, #2
  std::string Tag1;                     // breakables with a mesh collider and their own mesh renderer
  bool allow = false;                   // drilling in progress
  bool allowcount = false;              // contact held since drilling started; a break needs both
  static inline int count = 0;          // breaks done in the level (class-wide)
  float total = 3;                      // breaks for a full bar and processcomplete
  EventList processcomplete;            // invoked after each break from `total` on
  GameManager* gm = nullptr;            // looked up at the first activation
  AudioSource* drillSound = nullptr;    // the drilling sound

  // First activation: flags cleared, count = 0, gm looked up.
  void onEnable() override;
  // A tagged object in contact starts drilling it (one at a time).
  void onTriggerStay(SceneObject& other) override;
  // Any tagged object leaving stops the drilling; the last broken one, whose collider the
  // break removed, does not count as leaving.
  void onTriggerExit(SceneObject& other) override;
  // Effect, shake and sound follow `allow`.
  void update() override;
  // After `time` s, breaks fakeobj if the contact held.
  Sequence demolish(float time);

 protected:
  static void describeDrill(ClassBuilder<Self>& c);
  // Hook for a class's scripted progression, given the count before the break is counted.
  virtual void advanceStage(int countBefore) { (void)countBefore; }

 private:
  bool breakable(const SceneObject& other) const;  // carries Tag or Tag1
  void setShaking(bool on);
  void breakApart(SceneObject& target);
  bool activated_ = false;
  uint64_t brokenId_ = 0;  // the object broken last (0: none yet)
};

class BreakMountain : public DrillObjective<BreakMountain> {
 public:
  static void describe(ClassBuilder<BreakMountain>& c);
};

// One row of the three-stone progression, chosen by the count before a break.
struct StoneStage {
  enum class Collider { None, Mesh, Box };
  int nextStone;             // stones[] entry made breakable, -1 none
  Collider nextCollider;     // which of its colliders is enabled
  int markerShown;           // h[] entry shown, -1 none
  Vec3 waterPosition;        // absolute local values of the water surface
  Vec3 waterRotation;        // local Euler angles, degrees
  Vec3 waterScale;
  float waterSeconds;
  int firstExtra, lastExtra;  // extrastones[] entries sunk
  float extraY;               // local height they sink to, over 1 s
  const char* logLine;
  bool logBeforeExtras;
  int markerHidden;           // h[] entry hidden
};

class breakstones : public DrillObjective<breakstones> {
 public:
  SceneObject* water = nullptr;          // the water surface the stages move
  std::vector<SceneObject*> stones;      // the stones to break in order (3)
  std::vector<SceneObject*> extrastones; // pieces sunk by the stages (14)
  std::vector<HudMarker*> h;             // one marker per stone (3)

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

class WallChunk : public MissionComponent, public ChunkDetachHook {
 public:
  static inline int count = 0;  // chunks detached in the level (class-wide)
  GameManager* gm = nullptr;    // looked up when the chunk is created

  // Creation: count = 0, gm looked up.
  void awake() override;
  // Levels 6 and 10: counts the chunk, fills the bar, completes the level at the wall's total.
  void onChunkDetached(SceneObject& chunk) override;

  static void describe(ClassBuilder<WallChunk>& c);
};

extern template class DrillObjective<BreakMountain>;
extern template class DrillObjective<breakstones>;

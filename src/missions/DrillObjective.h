#pragma once
// Drilling objectives: they sit on the breaking tool's trigger volume. An object carrying
// `Tag` or `Tag1` that stays in it for 5 s of uninterrupted contact breaks: its collider goes,
// its visible parts hide, its broken pieces (child #0) show, the bar advances to count / total
// and from `total` breaks on `processcomplete` is invoked. BreakMountain and breakstones run
// this code; breakstones adds a scripted stage on each break.

#include <cstdint>
#include <string>

#include "missions/MissionComponent.h"
#include "platform/EventList.h"

template <class T>
class ClassBuilder;

template <class Self>
class DrillObjective : public MissionComponent {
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

#pragma once
// The objective line at the top of the game view. On a dig-and-unload level it follows the
// work: the current step, the load count and the keys for it ("Dig: load 1 of 3 - boom up I,
// boom down K into the dirt"); on the others it shows fixedText. It reads the
// objectives' own state (the class-wide counts, the unloader's Lock) through the registry, so
// the missions need no hook. The pad's marker shows until the machine is parked, then the dig
// marker while the bucket is empty (the missions show the dump marker while it is full); all
// go once the loads are in.

#include <string>

#include "platform/Component.h"
#include "platform/SceneRefs.h"

class SceneObject;
class Text;
template <class T>
class ClassBuilder;

class ObjectiveLine : public Component {
 public:
  static inline std::string text = "";  // what the line shows now; "" outside such a level

  Text* label = nullptr;           // the HUD text the line is written into
  SceneObject* vehicle = nullptr;  // parked when its centre is within padRadius of the pad
  SceneObject* bucket = nullptr;   // the rear bucket, compared with the two spots
  SceneObject* pad = nullptr;
  SceneObject* digSpot = nullptr;     // carries the digger component
  SceneObject* dumpSpot = nullptr;    // carries the unloader component
  SceneObject* parkMarker = nullptr;  // markers: only the current step's one is shown
  SceneObject* digMarker = nullptr;
  SceneObject* dumpMarker = nullptr;
  SceneObject* dumpGlow = nullptr;  // lit while a full bucket is over the dump frame
  std::string fixedText = "";       // shown as it is on a level without a dig and dump spot
  std::string digger = "dighole";   // component class names on the two spots
  std::string unloader = "Placedirt";
  int hitsToFill = 1;  // dips into the dig spot that fill the bucket
  int loads = 3;
  float padRadius = 1.5f;
  float spotHalfWidth = 0.4f;   // the bucket is over a spot within this far to its side (m)
  float frameHalfWidth = 1.7f;  // the glow lights while any of the bucket is over the frame (m)

  void onEnable() override;
  void onDisable() override;
  // Works out the step and rewrites the line and the markers.
  void update() override;
  // The step as text, from the game's state now.
  std::string describeStep();

  static void describe(ClassBuilder<ObjectiveLine>& c);

 private:
  std::string digStep(int load);
  std::string unloadStep(int load);
  bool parked() const;
  bool over(const SceneObject* spot, float halfWidth) const;
  bool towards(const SceneObject* from, const SceneObject* to) const;
  int classCount(const SceneObject* spot, const std::string& cls) const;
  bool locked(const SceneObject* spot, const std::string& cls) const;
  void hideMarkers();
  void write(const std::string& line);
  SceneRefs refs_;
};

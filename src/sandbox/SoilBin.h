#pragma once
// A container soil can be dumped into (a truck bed): an open box of `size` around its object,
// whose soil surface (`surface`, scaled along Y) rises with the volume, up to `capacity`.

#include "platform/Component.h"
#include "platform/Math.h"

template <class T>
class ClassBuilder;
class SceneObject;

class SoilBin : public Component {
 public:
  Vec3 size = Vec3(2.2f, 0.8f, 3.6f);  // metres, in its object's frame
  float capacity = 4.0f;               // m^3
  SceneObject* surface = nullptr;
  float volume = 0.0f;  // m^3 in the bin (read only)

  // True when the world point is over the bin's opening (above its floor).
  bool below(Vec3 point) const;
  void add(float v);
  void lateUpdate() override;
  static void describe(ClassBuilder<SoilBin>& c);
};

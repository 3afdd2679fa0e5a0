#pragma once
// Scrolls its renderer's texture with game time.

#include "platform/Component.h"
#include "platform/Math.h"

template <class T>
class ClassBuilder;

class WaterFlow : public Component {
 public:
  float m_SpeedU = 0.1f;   // texture units per second along u
  float m_SpeedV = -0.1f;  // texture units per second along v

  // Sets the main texture offset of the object's renderer to game time x speed.
  void update() override;
  // The offset of the last update, texture units.
  Vec2 offset() const { return offset_; }

  static void describe(ClassBuilder<WaterFlow>& c);

 private:
  Vec2 offset_{0.0f};
};

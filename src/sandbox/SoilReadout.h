#pragma once
// The sandbox's on-screen figures: soil dug, carried and dumped (m^3), and how much of the
// marked trench outline (the world rectangle outlineMin...outlineMax, x and z) is dug to
// `depth` metres, written into `label` twice a second.

#include <string>

#include "platform/Component.h"
#include "platform/Math.h"

template <class T>
class ClassBuilder;
class Text;

class SoilReadout : public Component {
 public:
  Text* label = nullptr;
  Vec2 outlineMin = Vec2(0.0f);
  Vec2 outlineMax = Vec2(0.0f);
  float depth = 0.5f;
  float outlineDug = 0.0f;  // 0...1 (read only)

  void update() override;
  // The text the label shows now.
  std::string text() const;
  static void describe(ClassBuilder<SoilReadout>& c);

 private:
  float sinceShown_ = 1.0f;
};

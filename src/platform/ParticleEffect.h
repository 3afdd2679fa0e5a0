#pragma once
// A simple particle effect (dust, sparks), switched on and off.

#include <string>

#include "platform/Component.h"
#include "platform/Math.h"

template <class T>
class ClassBuilder;

class ParticleEffect : public Component {
 public:
  std::string kind = "dust";  // "dust" or "sparks"
  bool playing = true;
  Color color = Color(0.6f, 0.5f, 0.4f, 1.0f);

  void play() { playing = true; }
  void stop() { playing = false; }

  static void describe(ClassBuilder<ParticleEffect>& c);
};

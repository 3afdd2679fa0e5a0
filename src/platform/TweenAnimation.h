#pragma once
// A looping animation configured in the scene: "move" (to and fro by `to` metres), "rotate"
// (turns by `to` degrees every `duration` seconds), "scale" (to and fro by `to`) or "shake"
// (jitters by up to `to` metres). Runs on game time; play and pause.

#include <string>

#include "platform/Component.h"
#include "platform/Math.h"

template <class T>
class ClassBuilder;

class TweenAnimation : public Component {
 public:
  std::string kind = "rotate";
  Vec3 to{0.0f, 360.0f, 0.0f};
  float duration = 1.0f;  // seconds per cycle
  bool loop = true;
  bool playing = true;

  void play() { playing = true; }
  void pause() { playing = false; }
  void togglePause() { playing = !playing; }
  bool isPlaying() const { return playing; }

  void awake() override;
  void update() override;
  static void describe(ClassBuilder<TweenAnimation>& c);

 private:
  Vec3 startPosition_{0.0f}, startScale_{1.0f};
  Quat startRotation_{};
  float elapsed_ = 0.0f;
  unsigned shakeSeed_ = 1;
};

#pragma once
// Moves its object along a list of points (in its parent's space) at constant speed, facing the
// way it goes; one pass takes `duration` seconds, then it loops or stops. Play and pause.

#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"

template <class T>
class ClassBuilder;

class PathTween : public Component {
 public:
  std::vector<Vec3> points;
  float duration = 10.0f;  // seconds for the whole path
  bool loop = true;
  bool playing = true;

  void play() { playing = true; }
  void pause() { playing = false; }
  bool isPlaying() const { return playing; }
  // 0...1 along the path.
  float progress() const { return duration > 0 ? elapsed_ / duration : 1.0f; }

  void update() override;
  static void describe(ClassBuilder<PathTween>& c);

 private:
  Vec3 pointAt(float distance, Vec3& direction) const;
  float length() const;
  float elapsed_ = 0.0f;
};

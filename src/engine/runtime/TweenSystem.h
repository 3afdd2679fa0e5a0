#pragma once
// Runs every tween on game time. A tween takes its start value when it starts (after its
// delay), eases towards its end value and, when it arrives, runs its completion step. Tweens
// of a destroyed target die without completing.

#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/runtime/EngineModule.h"
#include "platform/Tween.h"

class TweenSystem : public EngineModule {
 public:
  struct Tween {
    unsigned long id = 0;
    SceneObject* target = nullptr;  // the tween dies with this object
    float duration = 0.0f;
    float delay = 0.0f;
    float elapsed = 0.0f;
    bool started = false;
    Ease ease = Ease::Default;
    std::function<void()> begin;       // captures the start value
    std::function<void(float)> apply;  // eased fraction 0...1
    std::function<void()> complete;
  };

  // Adds a tween; it starts at the next advance.
  TweenHandle add(SceneObject& target, float duration, std::function<void()> begin, std::function<void(float)> apply);
  Tween* find(unsigned long id);
  void advance(float dt);
  void killTarget(const SceneObject& target);
  int count() const { return static_cast<int>(live_); }

  static float evaluate(Ease ease, float t);

  void objectDestroyed(SceneObject& o) override { killTarget(o); }

 private:
  std::vector<std::unique_ptr<Tween>> tweens_;
  std::unordered_map<unsigned long, Tween*> byId_;
  unsigned long lastId_ = 0;
  size_t live_ = 0;
};

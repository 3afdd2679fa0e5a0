/*
 * Animates an object's local position, scale or rotation around the pose saved in awake(). Each
 * update advances the clock and applies an offset scaled by `to`, chosen by kind; a kind that
 * matches no name rotates.
 */
#include "platform/TweenAnimation.h"

#include <cmath>

#include "platform/Registry.h"
#include "platform/SceneObject.h"
#include "platform/Time.h"

void TweenAnimation::awake() {
  // Offsets are added to this saved pose rather than to the current one, so they do not pile up
  // from frame to frame.
  startPosition_ = object().localPosition();
  startRotation_ = object().localRotation();
  startScale_ = object().localScale();
}

void TweenAnimation::update() {
  if (!playing || duration <= 0.0f) return;
  elapsed_ += Time::deltaTime();
  // Held at exactly duration, cycle becomes 0, so a finished move or scale rests at its start
  // pose.
  if (!loop && elapsed_ > duration) elapsed_ = duration;
  // With duration 2 and 0.5 s elapsed, cycle is 0.25 and wave is 0.5, half of `to`.
  const float cycle = std::fmod(elapsed_, duration) / duration;
  // A to-and-fro wave: 0 -> 1 -> 0 over one cycle.
  const float wave = 0.5f - 0.5f * std::cos(cycle * 2.0f * glm::pi<float>());
  SceneObject& o = object();
  if (kind == "move") {
    o.setLocalPosition(startPosition_ + to * wave);
  } else if (kind == "scale") {
    o.setLocalScale(startScale_ + to * wave);
  } else if (kind == "shake") {
    shakeSeed_ = shakeSeed_ * 1103515245u + 12345u;  // deterministic, so replays match
    auto noise = [&](int axis) {
      // Each axis takes its own byte of the seed, and 0 to 255 maps to -1 to 1.
      const unsigned v = (shakeSeed_ >> (axis * 8)) & 0xff;
      return (static_cast<float>(v) / 127.5f - 1.0f);
    };
    o.setLocalPosition(startPosition_ + Vec3(noise(0) * to.x, noise(1) * to.y, noise(2) * to.z));
  } else {
    const float turns = elapsed_ / duration;
    // `to` is the turn per cycle: 1.25 cycles give a quarter of it on top of the start rotation.
    o.setLocalRotation(startRotation_ * Math::fromEuler(to * std::fmod(turns, 1.0f)));
  }
}

void TweenAnimation::describe(ClassBuilder<TweenAnimation>& c) {
  c.field("kind", &TweenAnimation::kind)
      .field("to", &TweenAnimation::to)
      .field("duration", &TweenAnimation::duration)
      .field("loop", &TweenAnimation::loop)
      .field("playing", &TweenAnimation::playing)
      .op("play", &TweenAnimation::play)
      .op("pause", &TweenAnimation::pause)
      .op("togglePause", &TweenAnimation::togglePause);
}

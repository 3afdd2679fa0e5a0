#pragma once
// Tweens: one value of a scene object or UI element animated from its current value (taken
// when the tween starts, after its delay) to an end value over a duration of game time.
//
//   Tween::localRotate(arm, {-14.494f, 0, 0}, 1).setEase(Ease::Linear).onComplete([this] { step3(); });
//
// A tween belongs to its target: when the target object is destroyed the tween dies without
// running its completion step. Rotation tweens take the shortest path (slerp).

#include <functional>

#include "platform/Math.h"

class SceneObject;
class RectTransform;
class Image;
class CanvasGroup;
class Text;

// The default easing is ease-out quadratic; Linear is linear.
enum class Ease { Default, Linear, OutQuad, InQuad, InOutQuad };

class TweenHandle {
 public:
  TweenHandle() = default;
  explicit TweenHandle(unsigned long id) : id_(id) {}
  TweenHandle& setEase(Ease ease);
  TweenHandle& setDelay(float seconds);
  TweenHandle& onComplete(std::function<void()> done);
  // True while the tween waits or runs.
  bool running() const;
  unsigned long id() const { return id_; }

 private:
  unsigned long id_ = 0;
};

namespace Tween {

TweenHandle localMove(SceneObject& target, Vec3 to, float seconds);
TweenHandle localMoveY(SceneObject& target, float y, float seconds);
TweenHandle localRotate(SceneObject& target, Vec3 eulerDegrees, float seconds);
TweenHandle localScale(SceneObject& target, Vec3 to, float seconds);
TweenHandle anchorPosX(RectTransform& target, float x, float seconds);
TweenHandle anchorPosY(RectTransform& target, float y, float seconds);
TweenHandle fillAmount(Image& target, float to, float seconds);
TweenHandle alpha(Image& target, float to, float seconds);
TweenHandle alpha(CanvasGroup& target, float to, float seconds);
TweenHandle alpha(Text& target, float to, float seconds);
// A custom value from `from` to `to`; apply receives each value. Dies with owner.
TweenHandle value(SceneObject& owner, float from, float to, float seconds, std::function<void(float)> apply);
// A tween of nothing: the time a step takes when the thing it would move is missing, so the
// steps after it keep their time. Dies with owner.
TweenHandle wait(SceneObject& owner, float seconds);

// Number of tweens waiting or running.
int activeCount();

}  // namespace Tween

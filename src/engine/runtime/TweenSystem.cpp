/*
 * Moves values over game time. A factory such as localMove wraps a getter and a setter into a
 * begin and an apply step and hands them to add, which returns a handle made from an id. advance
 * then drives the stored tweens, while handle calls look the id up and change nothing once the
 * tween has ended. tweens_ owns the tweens, and byId_ and live_ must change together with it
 * wherever one is added or removed.
 */
#include "engine/runtime/TweenSystem.h"

#include <algorithm>

#include "engine/runtime/Engine.h"
#include "platform/CanvasGroup.h"
#include "platform/Image.h"
#include "platform/RectTransform.h"
#include "platform/SceneObject.h"
#include "platform/Text.h"

TweenHandle TweenSystem::add(SceneObject& target, float duration, std::function<void()> begin,
                             std::function<void(float)> apply) {
  auto t = std::make_unique<Tween>();
  // Ids count up from 1 and are not reused, so an old handle cannot reach a newer tween.
  t->id = ++lastId_;
  t->target = &target;
  t->duration = std::max(duration, 0.0f);
  t->begin = std::move(begin);
  t->apply = std::move(apply);
  byId_[t->id] = t.get();
  tweens_.push_back(std::move(t));
  ++live_;
  return TweenHandle(lastId_);
}

TweenSystem::Tween* TweenSystem::find(unsigned long id) {
  auto it = byId_.find(id);
  return it == byId_.end() ? nullptr : it->second;
}

float TweenSystem::evaluate(Ease ease, float t) {
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InQuad:
      return t * t;
    case Ease::InOutQuad:
      // Two parabolas that meet at 0.5: t 0.25 gives 0.125, t 0.75 gives 0.875.
      return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
    case Ease::Default:
    case Ease::OutQuad:
      return 1 - (1 - t) * (1 - t);
  }
  return t;
}

void TweenSystem::advance(float dt) {
  // With time stopped nothing starts either, not even a tween of zero duration.
  if (dt <= 0.0f) return;
  // Completions may add tweens: only those present now advance this frame.
  const size_t n = tweens_.size();
  for (size_t i = 0; i < n; ++i) {
    Tween* t = tweens_[i].get();
    // Killed or finished slots stay null until the erase below, which keeps the indexes valid
    // during the pass.
    if (!t) continue;
    float step = dt;
    if (!t->started) {
      if (t->delay > 0.0f) {
        t->delay -= step;
        if (t->delay > 0.0f) continue;
        // The time left over after the delay counts towards the tween: delay 0.1 with dt 0.25
        // leaves -0.15, so step is 0.15.
        step = -t->delay;
      }
      t->started = true;
      if (t->begin) t->begin();
    }
    t->elapsed += step;
    // A zero duration is finished at once, so the division below is not reached with 0. The small
    // margin absorbs rounding in the summed steps.
    const bool finished = t->elapsed + 1e-6f >= t->duration;
    const float fraction = finished ? 1.0f : t->elapsed / t->duration;
    t->apply(evaluate(t->ease, fraction));
    if (!finished) continue;
    // The tween is freed before its completion runs, so inside done its handle reads as not
    // running and new tweens can be added freely.
    std::function<void()> done = std::move(t->complete);
    byId_.erase(t->id);
    tweens_[i].reset();
    --live_;
    if (done) done();
  }
  tweens_.erase(std::remove(tweens_.begin(), tweens_.end(), nullptr), tweens_.end());
}

void TweenSystem::killTarget(const SceneObject& target) {
  for (auto& t : tweens_)
    if (t && t->target == &target) {
      byId_.erase(t->id);
      t.reset();
      --live_;
    }
}

// ---------------------------------------------------------------- the platform's tween API

namespace {
TweenSystem& tweens() { return Engine::current().tweens(); }

// A tween of one value read by get and written by set, interpolated with mix.
template <class V, class Get, class Set, class Mix>
TweenHandle make(SceneObject& target, V to, float seconds, Get get, Set set, Mix mix) {
  // begin and apply are separate closures and share the start value through this pointer; begin
  // fills it once the delay has passed.
  auto from = std::make_shared<V>();
  return tweens().add(
      target, seconds, [from, get] { *from = get(); }, [from, to, set, mix](float t) { set(mix(*from, to, t)); });
}

Vec3 mixVec(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
float mixFloat(float a, float b, float t) { return a + (b - a) * t; }
}  // namespace

TweenHandle& TweenHandle::setEase(Ease ease) {
  if (auto* t = tweens().find(id_)) t->ease = ease;
  return *this;
}

TweenHandle& TweenHandle::setDelay(float seconds) {
  // The delay is read only until the tween starts; a later call has no effect.
  if (auto* t = tweens().find(id_)) t->delay = seconds;
  return *this;
}

TweenHandle& TweenHandle::onComplete(std::function<void()> done) {
  if (auto* t = tweens().find(id_)) t->complete = std::move(done);
  return *this;
}

bool TweenHandle::running() const { return Engine::exists() && tweens().find(id_) != nullptr; }

namespace Tween {

TweenHandle localMove(SceneObject& o, Vec3 to, float seconds) {
  return make(
      o, to, seconds, [&o] { return o.localPosition(); }, [&o](Vec3 v) { o.setLocalPosition(v); }, mixVec);
}

TweenHandle localMoveY(SceneObject& o, float y, float seconds) {
  return make(
      o, y, seconds, [&o] { return o.localPosition().y; },
      [&o](float v) {
        // x and z are read afresh at each step, so something else can move them meanwhile.
        Vec3 p = o.localPosition();
        p.y = v;
        o.setLocalPosition(p);
      },
      mixFloat);
}

TweenHandle localRotate(SceneObject& o, Vec3 euler, float seconds) {
  const Quat to = Math::fromEuler(euler);
  // slerp takes the shorter way round: from no rotation to 270 degrees about one axis it turns 90
  // degrees backwards.
  return make(
      o, to, seconds, [&o] { return o.localRotation(); }, [&o](Quat q) { o.setLocalRotation(q); },
      [](Quat a, Quat b, float t) { return glm::slerp(a, b, t); });
}

TweenHandle localScale(SceneObject& o, Vec3 to, float seconds) {
  return make(
      o, to, seconds, [&o] { return o.localScale(); }, [&o](Vec3 v) { o.setLocalScale(v); }, mixVec);
}

TweenHandle anchorPosX(RectTransform& r, float x, float seconds) {
  return make(
      r.object(), x, seconds, [&r] { return r.anchoredPosition.x; }, [&r](float v) { r.anchoredPosition.x = v; },
      mixFloat);
}

TweenHandle anchorPosY(RectTransform& r, float y, float seconds) {
  return make(
      r.object(), y, seconds, [&r] { return r.anchoredPosition.y; }, [&r](float v) { r.anchoredPosition.y = v; },
      mixFloat);
}

TweenHandle fillAmount(Image& i, float to, float seconds) {
  return make(
      i.object(), to, seconds, [&i] { return i.fillAmount; }, [&i](float v) { i.fillAmount = v; }, mixFloat);
}

TweenHandle alpha(Image& i, float to, float seconds) {
  return make(
      i.object(), to, seconds, [&i] { return i.color.a; }, [&i](float v) { i.color.a = v; }, mixFloat);
}

TweenHandle alpha(CanvasGroup& g, float to, float seconds) {
  return make(
      g.object(), to, seconds, [&g] { return g.alpha; }, [&g](float v) { g.alpha = v; }, mixFloat);
}

TweenHandle alpha(Text& t, float to, float seconds) {
  return make(
      t.object(), to, seconds, [&t] { return t.color.a; }, [&t](float v) { t.color.a = v; }, mixFloat);
}

TweenHandle value(SceneObject& owner, float from, float to, float seconds, std::function<void(float)> apply) {
  // The start is given, so there is no begin step; owner only limits how long the tween lives.
  return tweens().add(owner, seconds, nullptr, [from, to, apply](float t) { apply(from + (to - from) * t); });
}

TweenHandle wait(SceneObject& owner, float seconds) {
  // apply must be a real function even here, because advance calls it without a test.
  return tweens().add(owner, seconds, nullptr, [](float) {});
}

int activeCount() { return Engine::exists() ? tweens().count() : 0; }

}  // namespace Tween

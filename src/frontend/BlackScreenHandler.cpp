/*
 * Runs a black transition as two chained tweens: blackscrren fades the overlay in, and its
 * completion calls fadeBack, which runs Middle, holds, fades out and ends with after. With
 * delaytime 1, Middle runs at 1 s, the fade back starts at 2 s and after runs at 3 s.
 */
#include "frontend/BlackScreenHandler.h"

#include "flow/GameManager.h"
#include "platform/Image.h"
#include "platform/Registry.h"
#include "platform/SceneObject.h"
#include "platform/Tween.h"

namespace {
constexpr float kFadeSeconds = 1.0f;
}

void BlackScreenHandler::start() {
  if (auto* found = SceneObject::findObjectOfType<GameManager>()) gm = found;
  if (allowstart) blackscrren();
}

void BlackScreenHandler::blackscrren() {
  Image* black = refs_.need(*this, gm, "gm") ? refs_.need(*this, gm->blackscreen, "gm.blackscreen") : nullptr;
  if (black) {
    // Without this the fade starts from whatever alpha the overlay has.
    if (resetblack) black->color.a = 0.0f;
    black->object().setActive(true);
  }
  fade(black, 1.0f, 0.0f).onComplete([this, black] { fadeBack(black); });
}

void BlackScreenHandler::fadeBack(Image* black) {
  // Middle runs before the second fade is created, so a delaytime it changes already applies to
  // this transition.
  Middle.invoke();
  fade(black, 0.0f, delaytime).onComplete([this, black] {
    // The overlay is switched off before the after list runs.
    if (black) black->object().setActive(false);
    after.invoke();
  });
}

TweenHandle BlackScreenHandler::fade(Image* black, float alpha, float delay) {
  // Without the overlay only the picture goes: Middle and after keep their times.
  TweenHandle tween = black ? Tween::alpha(*black, alpha, kFadeSeconds) : Tween::wait(object(), kFadeSeconds);
  tween.setDelay(delay).setEase(Ease::Linear);
  return tween;
}

void BlackScreenHandler::describe(ClassBuilder<BlackScreenHandler>& c) {
  c.field("Middle", &BlackScreenHandler::Middle)
      .field("after", &BlackScreenHandler::after)
      .field("gm", &BlackScreenHandler::gm)
      .field("delaytime", &BlackScreenHandler::delaytime)
      .field("allowstart", &BlackScreenHandler::allowstart)
      .field("resetblack", &BlackScreenHandler::resetblack);
  c.op("blackscrren", &BlackScreenHandler::blackscrren);
}

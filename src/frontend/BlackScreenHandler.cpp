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
  if (!black) {
    // No overlay to fade: the scene's steps still run in their order.
    Middle.invoke();
    after.invoke();
    return;
  }
  if (resetblack) black->color.a = 0.0f;
  black->object().setActive(true);
  Tween::alpha(*black, 1.0f, kFadeSeconds).setEase(Ease::Linear).onComplete([this, black] { fadeBack(black); });
}

void BlackScreenHandler::fadeBack(Image* black) {
  Middle.invoke();
  Tween::alpha(*black, 0.0f, kFadeSeconds).setDelay(delaytime).setEase(Ease::Linear).onComplete([this, black] {
    black->object().setActive(false);
    after.invoke();
  });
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

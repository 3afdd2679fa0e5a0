/*
 * Polls the vehicle's Rigidbody every update and shows a caption with a running count of seconds
 * while it is fully frozen. The first update after release sets the count back to 0 and hides the
 * caption, and disabling the component hides it too.
 */
#include "flow/HoldCaption.h"

#include <cmath>

#include "platform/App.h"
#include "platform/Registry.h"
#include "platform/Rigidbody.h"
#include "platform/SceneObject.h"
#include "platform/Text.h"
#include "platform/Time.h"

void HoldCaption::update() {
  if (!isHeld()) {
    held = 0.0f;
    show(false);
    return;
  }
  held += Time::deltaTime();
  show(true);
  if (refs_.need(*this, label, "label"))
    label->text = "The machine is working by itself - your controls are back in a moment (" +
                  std::to_string(static_cast<int>(std::floor(held))) + " s)";
}

void HoldCaption::onDisable() { show(false); }

bool HoldCaption::isHeld() const {
  const Rigidbody* body = vehicle ? vehicle->getComponent<Rigidbody>() : nullptr;
  return body && body->constraints == Rigidbody::FreezeAll;
}

void HoldCaption::show(bool on) {
  if (refs_.need(*this, caption, "caption") && caption->activeSelf() != on) caption->setActive(on);
  // ringOn_ is set only if this component started the ring, so a ring already turning for
  // something else is never switched off here.
  if (on && !ringOn_ && !App::busyIndicatorShown()) {
    App::setBusyIndicator(true);
    ringOn_ = true;
  } else if (!on && ringOn_) {
    App::setBusyIndicator(false);
    ringOn_ = false;
  }
}

void HoldCaption::describe(ClassBuilder<HoldCaption>& c) {
  c.field("vehicle", &HoldCaption::vehicle)
      .field("caption", &HoldCaption::caption)
      .field("label", &HoldCaption::label)
      .field("held", &HoldCaption::held);
}

/*
 * Counts tagged objects entering any instance in one class-wide total and raises events from it.
 * An instance's first activation zeroes that shared count; later activations leave it alone.
 */
#include "missions/generictrrigerenter.h"

#include "flow/GameManager.h"
#include "platform/Registry.h"
#include "platform/SceneObject.h"
#include "progress/Preferences.h"

void generictrrigerenter::onEnable() {
  if (activated_) return;
  activated_ = true;
  count = 0;
  gm = findGameManager();
}

void generictrrigerenter::onTriggerEnter(SceneObject& other) {
  if (other.tag() != Tag) return;
  ++count;
  // Drawn before the reset below, so the last entry shows a full bar; with a total of 35, the
  // seventh entry gives 0.2.
  if (Preferences::Instance().Level() == kBarLevel) fillBar(gm, static_cast<float>(count) / total, 0);
  if (count >= total) {
    // Zeroed before the event, so its listeners already see a fresh count. The completing entry
    // invokes completeprocess first, then Trrigerenter.
    count = 0;
    completeprocess.invoke();
  }
  Trrigerenter.invoke();
  if (refs_.need(*this, gm, "gm")) playIfQuiet(gm->wallbreak, "gm.wallbreak");
}

void generictrrigerenter::describe(ClassBuilder<generictrrigerenter>& c) {
  c.field("Tag", &generictrrigerenter::Tag)
      .field("Trrigerenter", &generictrrigerenter::Trrigerenter)
      .field("Trrigerexit", &generictrrigerenter::Trrigerexit)
      .field("completeprocess", &generictrrigerenter::completeprocess)
      .field("entertrriger", &generictrrigerenter::entertrriger)
      .field("exittrriger", &generictrrigerenter::exittrriger)
      .field("childoffhud", &generictrrigerenter::childoffhud)
      .field("total", &generictrrigerenter::total)
      .classField("count", &generictrrigerenter::count)
      .field("gm", &generictrrigerenter::gm);
}

/*
 * Turns trigger entries and enable/disable events into scene event lists, a sound, progress or the
 * end of the game. The entry handlers compare the entering object's tag before acting. Components
 * with an activated_ flag set up on the first onEnable only, while the two relays have no flag and
 * fire each time. The counting trigger keeps its count in a static member, so its instances add to
 * one shared number, each comparing it with its own total.
 */
#include "missions/GenericTriggers.h"

#include "flow/GameManager.h"
#include "missions/Tags.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "progress/Preferences.h"

// ---------------------------------------------------------------- generictrrigerenter

void generictrrigerenter::onEnable() {
  // Switching the object off and on again must not wipe progress, so setup runs once per instance.
  // The count is shared, though: another instance's first activation zeroes it for all.
  if (activated_) return;
  activated_ = true;
  count = 0;
  gm = findGameManager();
}

void generictrrigerenter::onTriggerEnter(SceneObject& other) {
  if (other.tag() != Tag) return;
  ++count;
  // The bar is set before the reset below, so the completing entry shows it full. The cast avoids
  // integer division: 7 of 35 gives 0.2, not 0. fillBar checks gm itself.
  if (Preferences::Instance().Level() == kBarLevel) fillBar(gm, static_cast<float>(count) / total, 0);
  if (count >= total) {
    // Cleared before the listeners run, so they already see the new round.
    count = 0;
    completeprocess.invoke();
  }
  Trrigerenter.invoke();
  // gm is checked first because the argument gm->wallbreak dereferences it.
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

// ---------------------------------------------------------------- trrigerenter

void trrigerenter::onTriggerEnter(SceneObject& other) {
  Log::line(other.name());
  if (other.tag() != Tag) return;
  // No flag guards this: a second tagged entry invokes Middle and freezes again.
  Middle.invoke();
  freeze(vehcile);
}

void trrigerenter::describe(ClassBuilder<trrigerenter>& c) {
  c.field("Middle", &trrigerenter::Middle).field("Tag", &trrigerenter::Tag).field("vehcile", &trrigerenter::vehcile);
}

// ---------------------------------------------------------------- water

void water::onEnable() {
  if (activated_) return;
  activated_ = true;
  gm = findGameManager();
}

void water::onTriggerEnter(SceneObject& other) {
  if (other.tag() == MissionTags::Player && refs_.need(*this, gm, "gm")) gm->GameOver();
}

void water::describe(ClassBuilder<water>& c) { c.field("gm", &water::gm); }

// ---------------------------------------------------------------- relays

void onenable::onEnable() { managerevent.invoke(); }

void onenable::describe(ClassBuilder<onenable>& c) { c.field("managerevent", &onenable::managerevent); }

void ondisable::onDisable() { managerevent.invoke(); }

void ondisable::describe(ClassBuilder<ondisable>& c) { c.field("managerevent", &ondisable::managerevent); }

// ---------------------------------------------------------------- AssignLayer

void AssignLayer::onEnable() {
  if (activated_) return;
  activated_ = true;
  // The string names the op registered in describe; the two have to stay the same.
  invoke("assign", 10);
}

void AssignLayer::assign() {}

void AssignLayer::describe(ClassBuilder<AssignLayer>& c) {
  c.field("assignObject", &AssignLayer::assignObject)
      .field("layernumber", &AssignLayer::layernumber)
      .op("assign", &AssignLayer::assign);
}

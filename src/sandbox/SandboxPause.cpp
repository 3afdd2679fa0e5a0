/*
 * Pauses by swapping two scene objects and setting the game's time scale, with show as the shared
 * switch for both directions.
 */
#include "sandbox/SandboxPause.h"

#include "platform/Button.h"
#include "platform/Input.h"
#include "platform/Registry.h"
#include "platform/SceneObject.h"
#include "platform/Time.h"

void SandboxPause::update() {
  if (!card || !card->activeInHierarchy() || !Input::getKeyDown(KeyCode::Return)) return;
  // The button must itself be visible, so Enter cannot press it while it is hidden on a showing
  // card.
  if (auto* button = refs_.need(*this, leave, "leave"); button && button->object().activeInHierarchy()) button->click();
}

void SandboxPause::pause() {
  show(true);
  Time::setTimeScale(0.0f);
}

void SandboxPause::resume() {
  show(false);
  // Time returns to normal speed, whatever the scale was before the pause.
  Time::setTimeScale(1.0f);
}

void SandboxPause::show(bool paused) {
  if (auto* controls = refs_.need(*this, play, "play")) controls->setActive(!paused);
  if (auto* panel = refs_.need(*this, card, "card")) panel->setActive(paused);
}

void SandboxPause::describe(ClassBuilder<SandboxPause>& c) {
  c.field("card", &SandboxPause::card)
      .field("play", &SandboxPause::play)
      .field("leave", &SandboxPause::leave)
      .op("pause", &SandboxPause::pause)
      .op("resume", &SandboxPause::resume);
}

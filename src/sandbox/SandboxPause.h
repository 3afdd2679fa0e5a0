#pragma once
// The sandbox's pause: its card shows over the stopped site, the controls go away while it
// does, and resuming brings both back. The sandbox has no level controller to do this. While
// the card shows, Enter presses `leave` (the way to the main menu), so that the keyboard alone
// gets a player out.
//
// Scene: on the HUD root; `card` is the pause card, `play` the in-game controls.

#include "platform/Component.h"
#include "platform/SceneRefs.h"

class Button;
class SceneObject;
template <class T>
class ClassBuilder;

class SandboxPause : public Component {
 public:
  SceneObject* card = nullptr;
  SceneObject* play = nullptr;
  Button* leave = nullptr;  // on the card

  void update() override;

  // Stops game time and shows the card instead of the controls.
  void pause();
  // The controls instead of the card, game time running.
  void resume();

  static void describe(ClassBuilder<SandboxPause>& c);

 private:
  void show(bool paused);
  SceneRefs refs_;
};

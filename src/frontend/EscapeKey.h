#pragma once
// Esc closes the top-most open panel by its own close button (a briefing card by its close,
// the pause menu by resume); with none open, Esc presses `otherwise` (the pause button) when it
// is on screen. Over a panel that asks for a choice (level complete) Esc does nothing. The
// gamepad's Start does what Esc does; its B closes an open panel too (it works the loader
// otherwise).
//
// Scene: panels[i] is open while it is active and on its parent's rectangle (slid-out panels
// are not); closers[i] is its button. Listed top-most first.

#include <vector>

#include "platform/Component.h"

class Button;
class SceneObject;
template <class T>
class ClassBuilder;

class EscapeKey : public Component {
 public:
  std::vector<SceneObject*> panels;
  std::vector<Button*> closers;       // one per panel
  Button* otherwise = nullptr;        // pressed by Esc when no panel is open (optional)
  std::vector<SceneObject*> choices;  // while one is open Esc does nothing: it asks for a choice

  void update() override;

  // The index of the top-most open panel, or -1.
  int openPanel() const;

  static void describe(ClassBuilder<EscapeKey>& c);

 private:
  static bool isOpen(const SceneObject& panel);
  static bool keysTaken();
};

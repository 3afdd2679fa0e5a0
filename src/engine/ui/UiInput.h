#pragma once
// Delivers pointer events to the UI and the on-screen control rig:
//   Button        clicked when a press and its release land on it (while interactable)
//   EventTrigger  pointer down, drag and up, with the position (origin bottom left)
//   TouchButton   holds its key code while pressed (the input facade sees it as held)
//   TouchStick    feeds its two axes from the finger's offset from the stick's centre
// A press that hits no UI element drags the view: "Mouse X" and "Mouse Y" get its motion.

#include <map>
#include <vector>

#include "engine/input/InputState.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiPointer.h"

class UiInput {
 public:
  // Look axis units per reference pixel of drag.
  static constexpr float kLookPerPixel = 0.1f;

  void queue(const PointerEvent& e) { queued_.push_back(e); }
  // Delivers the queued events in order against this layout; also lets go of on-screen
  // buttons whose objects went off.
  void process(const UiLayout& layout, InputState& input);
  // Lets go of every pointer (scene change, lost focus).
  void releaseAll(InputState& input);
  // Forgets captures of an object about to be freed.
  void forget(const SceneObject& object, InputState& input);

  // The object a pointer pressed, or null.
  SceneObject* pressed(int pointer) const;

 private:
  struct Capture {
    SceneObject* target = nullptr;  // null: the pointer drags the view
    Vec2 last{0, 0};
    int heldKey = 0;  // the key code this pointer holds down, 0 none
  };

  void down(const PointerEvent& e, const UiLayout& layout, InputState& input);
  void drag(const PointerEvent& e, const UiLayout& layout, InputState& input);
  void up(const PointerEvent& e, const UiLayout& layout, InputState& input);
  void letGo(Capture& c, InputState& input);
  // True while another pointer than `except` presses the object.
  bool pressedByOthers(const SceneObject* target, const Capture* except) const;
  void holdKey(int key, bool on, InputState& input);
  void feedStick(SceneObject& target, Vec2 position, const UiLayout& layout, InputState& input);
  // The topmost element under the point that takes pointer events, resolved to the object
  // whose handlers receive them; null when the point hits no UI.
  SceneObject* hit(Vec2 point, const UiLayout& layout) const;
  void updatePointer(InputState& input);

  std::vector<PointerEvent> queued_;
  std::map<int, Capture> captures_;
  std::map<int, int> keyHolds_;  // key code -> pointers holding it
};

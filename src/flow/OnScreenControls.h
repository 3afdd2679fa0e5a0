#pragma once
// Shows or hides the on-screen controls as the "TouchControls" setting says. Under auto they
// show when a control's area is touched or clicked (that press also works the control) and
// hide after a few seconds of keyboard or gamepad use; hidden, they are faded out, take only
// presses nothing else takes, and no held state outlives them. While the keyboard is in use,
// each on-screen key (the top bar's too) shows the key bound to it. Also tells the HUD markers
// which screen edges the controls and the top bar cover.
//
// Scene: on the in-level controls' parent. Each group carries a CanvasGroup; an on-screen key's
// child "Key" (a Text) shows its keyboard key.

#include <utility>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/SceneRefs.h"
#include "progress/Bindings.h"

class CanvasGroup;
class SceneObject;
class Text;
class TouchButton;
class TouchStick;
template <class T>
class ClassBuilder;

class OnScreenControls : public Component {
 public:
  std::vector<SceneObject*> groups;     // the control groups shown and hidden together
  std::vector<SceneObject*> keepClear;  // always over the view (the top bar): markers stay off it
  float hideAfter = 3.0f;               // seconds of keyboard or gamepad use before auto hides them
  bool shown = false;                   // read only

  void start() override;
  void update() override;
  void onDisable() override;

  // Reloads the keys shown on the buttons (after a rebinding).
  void refreshKeys();

  static void describe(ClassBuilder<OnScreenControls>& c);

 private:
  enum class Device { Touch, Keyboard, Pad };

  // The on-screen keys under object, with their key labels; hides: they show and hide.
  void collect(SceneObject& object, bool hides);
  bool touched();
  bool pressStartedOnControl();
  static bool padUsed();
  bool wanted(int mode, bool touch);
  void apply(int mode);
  void showKeys(bool on);
  void tellMarkers() const;
  // The screen in pixels, as the controls' parent (stretched over it) was placed.
  Vec2 screenSize() const;
  static void coverEdges(const SceneObject& object, Vec2 screen, Vec4& insets, bool sides);

  std::vector<TouchButton*> buttons_;                 // those that show and hide
  std::vector<std::pair<TouchButton*, Text*>> keys_;  // every labelled key, with its label
  std::vector<TouchStick*> sticks_;
  Bindings bindings_;
  Device device_ = Device::Touch;
  float idle_ = 0.0f;  // seconds since the last touch, counted once a key or the pad is used
  bool pointerWasHeld_ = false;
  bool keysShown_ = false;
  int bindingsSeen_ = -1;  // the bindings' generation the labels show
  SceneRefs refs_;
};

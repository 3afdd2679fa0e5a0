#pragma once
// The window's devices into the game: keyboard keys, the mouse and fingers (through the UI,
// which hands them on to the on-screen control rig), the mouse wheel, and SDL game
// controllers (left stick drives, right stick looks, buttons hold the tool keys).

#include <SDL2/SDL.h>

#include <functional>
#include <map>

class InputState;
class UiSystem;

class SdlInput {
 public:
  SdlInput(InputState& input, UiSystem& ui);
  ~SdlInput();

  // What the window does with events the game does not see.
  std::function<void()> onQuit;
  std::function<void()> onToggleFullscreen;  // F11, Alt+Enter
  std::function<void()> onScreenshot;        // F12
  // The window gained or lost the keyboard focus.
  std::function<void(bool focused)> onFocus;
  // The gamepad in use was unplugged (false) or one came back (true).
  std::function<void(bool connected)> onGamepad;

  // Handles one event; `windowScale` maps window coordinates to drawable pixels.
  void handle(const SDL_Event& e, float windowScale, int drawableWidth, int drawableHeight);
  // Feeds the sticks for this frame (after the events, before the frame).
  void updateSticks(float realDt);
  // Lets go of every key and pointer (focus lost).
  void releaseAll();

 private:
  void key(const SDL_KeyboardEvent& e);
  void controllerAdded(int deviceIndex);
  void controllerRemoved(SDL_JoystickID id);
  void controllerButton(const SDL_ControllerButtonEvent& e);
  float stick(SDL_GameControllerAxis axis) const;

  InputState& input_;
  UiSystem& ui_;
  SDL_GameController* pad_ = nullptr;
  SDL_JoystickID padId_ = -1;
  bool leftTrigger_ = false, rightTrigger_ = false;
  bool mouseDown_ = false;
  std::map<SDL_FingerID, int> fingers_;  // SDL finger -> pointer id
  int nextFinger_ = 1;
  bool alternateLayer_ = false;  // Back held: the buttons reach the second set of keys
};

/*
 * Turns SDL events and polled stick positions into game input: keys, axes and buttons go to
 * InputState, while the mouse and fingers go to UiSystem as pointers. Events enter through handle;
 * updateSticks then adds what has to be read once per frame. One controller is open at a time, and
 * the button, stick and unplug code share its handle, its id and the layer flag. InputState must
 * outlive this object, because the destructor still calls into it.
 */
#include "engine/desktop/loop/SdlInput.h"

#include <algorithm>
#include <cmath>

#include "engine/desktop/loop/SdlKeyMap.h"
#include "engine/input/InputState.h"
#include "engine/ui/UiSystem.h"

namespace {

// Share of full travel below which stick() reports zero; it applies to the triggers as well.
constexpr float kDeadZone = 0.18f;
constexpr float kLookPerSecond = 12.0f;  // look axis units per second at full right stick

// A twin-stick arm layout steers with the D-pad and switches modes with Y; the other buttons
// keep their keys.
bool readByTwinStickLayout(SDL_GameControllerButton b) {
  return b == SDL_CONTROLLER_BUTTON_Y || b == SDL_CONTROLLER_BUTTON_DPAD_UP || b == SDL_CONTROLLER_BUTTON_DPAD_DOWN ||
         b == SDL_CONTROLLER_BUTTON_DPAD_LEFT || b == SDL_CONTROLLER_BUTTON_DPAD_RIGHT;
}

}  // namespace

SdlInput::SdlInput(InputState& input, UiSystem& ui) : input_(input), ui_(ui) {
  // Fingers arrive as fingers; the mouse as the mouse: no doubled events.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  // Controller events need this subsystem; the check skips starting it when something else already
  // has.
  if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER)) SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
  // The hook captures this object, so the destructor has to clear it. It looks at pad_ on each
  // call, so the same hook serves whichever controller is open and does nothing when there is
  // none.
  input_.setRumbleHook([this](float strength, float seconds) {
    if (!pad_) return;
    // Clamped before the conversion so the result fits 16 bits: strength 0.5 gives 32767 of 65535.
    // The duration is capped at 2 seconds, or 2000 ms.
    const auto motor = Uint16(std::clamp(strength, 0.0f, 1.0f) * 0xFFFF);
    SDL_GameControllerRumble(pad_, motor, motor, Uint32(std::clamp(seconds, 0.0f, 2.0f) * 1000.0f));
  });
}

SdlInput::~SdlInput() {
  input_.setRumbleHook({});
  if (pad_) SDL_GameControllerClose(pad_);
}

void SdlInput::handle(const SDL_Event& e, float windowScale, int drawableWidth, int drawableHeight) {
  switch (e.type) {
    case SDL_QUIT:
      if (onQuit) onQuit();
      break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        releaseAll();
        if (onFocus) onFocus(false);
      } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED && onFocus) {
        onFocus(true);
      }
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      key(e.key);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (e.button.button != SDL_BUTTON_LEFT) break;
      mouseDown_ = e.type == SDL_MOUSEBUTTONDOWN;
      // Pointer id 0 is the mouse; fingers count from 1, so the two never share an id. Mouse
      // positions are in window units: at a scale of 2, x = 100 becomes pixel 200.
      ui_.pointer({0,
                   mouseDown_ ? PointerPhase::Down : PointerPhase::Up,
                   {e.button.x * windowScale, e.button.y * windowScale}});
      break;
    case SDL_MOUSEMOTION:
      // Sent whether or not the button is held, so the UI also gets plain hovering as Drag.
      ui_.pointer({0, PointerPhase::Drag, {e.motion.x * windowScale, e.motion.y * windowScale}});
      break;
    case SDL_MOUSEWHEEL:
      input_.wheel(e.wheel.preciseY);
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // A finger keeps the id it got on its first event until it lifts. Ids are not reused, so a
      // later touch cannot be taken for an earlier one.
      auto [it, added] = fingers_.try_emplace(e.tfinger.fingerId, nextFinger_);
      if (added) ++nextFinger_;
      const PointerPhase phase = e.type == SDL_FINGERDOWN ? PointerPhase::Down
                                 : e.type == SDL_FINGERUP ? PointerPhase::Up
                                                          : PointerPhase::Drag;
      // Finger positions are fractions of the window, so they scale by the drawable size instead
      // of windowScale: 0.5 of 2560 is pixel 1280. The entry is erased only after its id has been
      // sent.
      ui_.pointer({it->second, phase, {e.tfinger.x * drawableWidth, e.tfinger.y * drawableHeight}});
      if (phase == PointerPhase::Up) fingers_.erase(it);
      break;
    }
    case SDL_MULTIGESTURE:
      // A pinch zooms like the wheel.
      input_.addDelta("Mouse ScrollWheel", e.mgesture.dDist * 10.0f);
      break;
    case SDL_CONTROLLERDEVICEADDED:
      // For an added device `which` is a device index; for a removed one it is the instance id,
      // which is why padId_ is stored.
      controllerAdded(e.cdevice.which);
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      controllerRemoved(e.cdevice.which);
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      controllerButton(e.cbutton);
      break;
    default:
      break;
  }
}

void SdlInput::key(const SDL_KeyboardEvent& e) {
  const bool down = e.type == SDL_KEYDOWN;
  // Shortcuts act on the first press only, so holding F11 does not keep toggling. They return
  // early, so the game never gets the press.
  if (down && !e.repeat) {
    const bool alt = (e.keysym.mod & KMOD_ALT) != 0;
    if (e.keysym.sym == SDLK_F11 || (alt && e.keysym.sym == SDLK_RETURN)) {
      if (onToggleFullscreen) onToggleFullscreen();
      return;
    }
    if (e.keysym.sym == SDLK_F12) {
      if (onScreenshot) onScreenshot();
      return;
    }
  }
  if (e.repeat) return;
  // Code 0 means the key has no mapping, and it is dropped.
  if (const int code = SdlKeyMap::keyCode(e.keysym.sym)) input_.setKey(InputState::Source::Keyboard, code, down);
}

void SdlInput::controllerAdded(int deviceIndex) {
  if (pad_) return;  // the first controller drives
  pad_ = SDL_GameControllerOpen(deviceIndex);
  if (!pad_) return;
  padId_ = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad_));
  if (onGamepad) onGamepad(true);
}

void SdlInput::controllerRemoved(SDL_JoystickID id) {
  if (!pad_ || id != padId_) return;
  SDL_GameControllerClose(pad_);
  pad_ = nullptr;
  // No button event matches from here on. onGamepad comes last, when everything the controller
  // held has been let go.
  padId_ = -1;
  // Nothing stays held by a controller that is gone.
  for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b)
    for (bool layer : {false, true})
      if (const int code = SdlKeyMap::buttonKeyCode(SDL_GameControllerButton(b), layer))
        input_.setKey(InputState::Source::Gamepad, code, false);
  alternateLayer_ = false;
  for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b)
    if (const char* name = SDL_GameControllerGetStringForButton(SDL_GameControllerButton(b)))
      input_.setPadButton(name, false);
  for (int a = 0; a < SDL_CONTROLLER_AXIS_MAX; ++a)
    if (const char* name = SDL_GameControllerGetStringForAxis(SDL_GameControllerAxis(a)))
      input_.setPadAxis(std::string("pad.") + name, 0.0f);
  input_.setKey(InputState::Source::Gamepad, SdlKeyMap::leftTriggerKeyCode(), false);
  input_.setKey(InputState::Source::Gamepad, SdlKeyMap::rightTriggerKeyCode(), false);
  input_.setAxisFeed("Horizontal", 0);
  input_.setAxisFeed("Vertical", 0);
  if (onGamepad) onGamepad(false);
}

void SdlInput::controllerButton(const SDL_ControllerButtonEvent& e) {
  // Only the opened controller counts; events from others are ignored.
  if (e.which != padId_) return;
  const auto button = SDL_GameControllerButton(e.button);
  const bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
  if (const char* name = SDL_GameControllerGetStringForButton(button)) input_.setPadButton(name, down);
  // Only presses are dropped. A release still goes through, so a key pressed before the layout
  // changed does not stay held.
  if (!input_.padHoldsKeys() && down && readByTwinStickLayout(button)) return;
  if (button == SDL_CONTROLLER_BUTTON_BACK) {
    alternateLayer_ = down;
    return;
  }
  if (down) {
    if (const int code = SdlKeyMap::buttonKeyCode(button, alternateLayer_))
      input_.setKey(InputState::Source::Gamepad, code, true);
    return;
  }
  // Let go of the button's key on both layers: Back may have changed while it was held.
  for (bool layer : {false, true})
    if (const int code = SdlKeyMap::buttonKeyCode(button, layer))
      input_.setKey(InputState::Source::Gamepad, code, false);
}

// Needs an open controller. Readings inside the dead zone give 0 and the rest is stretched to
// start from 0: a raw 0.59 gives (0.59 - 0.18) / 0.82 = 0.5.
float SdlInput::stick(SDL_GameControllerAxis axis) const {
  const float v = float(SDL_GameControllerGetAxis(pad_, axis)) / 32767.0f;
  if (std::abs(v) < kDeadZone) return 0.0f;
  // Rescale past the dead zone so the stick still reaches 1.
  return std::copysign((std::abs(v) - kDeadZone) / (1.0f - kDeadZone), v);
}

void SdlInput::updateSticks(float realDt) {
  if (!pad_) return;
  // These readings carry no dead zone. The clamp matters at the negative end, where -32768 / 32767
  // falls just below -1.
  for (auto axis : {SDL_CONTROLLER_AXIS_LEFTX, SDL_CONTROLLER_AXIS_LEFTY, SDL_CONTROLLER_AXIS_RIGHTX,
                    SDL_CONTROLLER_AXIS_RIGHTY, SDL_CONTROLLER_AXIS_TRIGGERLEFT, SDL_CONTROLLER_AXIS_TRIGGERRIGHT})
    input_.setPadAxis(std::string("pad.") + SDL_GameControllerGetStringForAxis(axis),
                      std::clamp(float(SDL_GameControllerGetAxis(pad_, axis)) / 32767.0f, -1.0f, 1.0f));
  if (!input_.padHoldsKeys()) {
    // The game reads the sticks and triggers itself: nothing of theirs stays held or fed.
    input_.setAxisFeed("Horizontal", 0);
    input_.setAxisFeed("Vertical", 0);
    // Releases only a trigger key that this method pressed earlier.
    if (leftTrigger_) input_.setKey(InputState::Source::Gamepad, SdlKeyMap::leftTriggerKeyCode(), false);
    if (rightTrigger_) input_.setKey(InputState::Source::Gamepad, SdlKeyMap::rightTriggerKeyCode(), false);
    leftTrigger_ = rightTrigger_ = false;
    return;
  }
  input_.setAxisFeed("Horizontal", stick(SDL_CONTROLLER_AXIS_LEFTX));
  // SDL counts down as positive, so the vertical axes are negated.
  input_.setAxisFeed("Vertical", -stick(SDL_CONTROLLER_AXIS_LEFTY));
  // Scaled by the frame time so the turning speed does not depend on the frame rate: full stick
  // over 1/60 s adds 0.2.
  input_.addDelta("Mouse X", stick(SDL_CONTROLLER_AXIS_RIGHTX) * kLookPerSecond * realDt);
  input_.addDelta("Mouse Y", -stick(SDL_CONTROLLER_AXIS_RIGHTY) * kLookPerSecond * realDt);
  // Half way is measured after the dead zone, so the key goes down above about 0.59 of the raw
  // travel. It is set only on a change, not every frame.
  const bool left = stick(SDL_CONTROLLER_AXIS_TRIGGERLEFT) > 0.5f,
             right = stick(SDL_CONTROLLER_AXIS_TRIGGERRIGHT) > 0.5f;
  if (left != leftTrigger_) input_.setKey(InputState::Source::Gamepad, SdlKeyMap::leftTriggerKeyCode(), left);
  if (right != rightTrigger_) input_.setKey(InputState::Source::Gamepad, SdlKeyMap::rightTriggerKeyCode(), right);
  leftTrigger_ = left;
  rightTrigger_ = right;
}

void SdlInput::releaseAll() {
  // The range covers every code SdlKeyMap::keyCode returns, the highest being 308. Only keyboard
  // keys are released here.
  for (int code = 0; code < 512; ++code) input_.setKey(InputState::Source::Keyboard, code, false);
  mouseDown_ = false;
  fingers_.clear();
  ui_.releasePointers();
}

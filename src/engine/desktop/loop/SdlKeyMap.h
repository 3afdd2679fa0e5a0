#pragma once
// SDL keys and gamepad buttons onto the game's classic key codes.

#include <SDL2/SDL.h>

namespace SdlKeyMap {

// The classic code of a keyboard key (printable keys are their ASCII codes, arrows 273-276,
// Shift 303/304 ...); 0 for keys the game has no code for.
int keyCode(SDL_Keycode key);

// The key code a gamepad button holds (the keyboard's arm and tool keys); 0 for none.
// The key a gamepad button holds; `alternate` while Back is held (the second layer).
int buttonKeyCode(SDL_GameControllerButton button, bool alternate = false);

// The key codes held by the analog triggers when pressed past half way.
int leftTriggerKeyCode();
int rightTriggerKeyCode();

}  // namespace SdlKeyMap

#include "engine/desktop/loop/SdlKeyMap.h"

namespace SdlKeyMap {

int keyCode(SDL_Keycode key) {
  // Letters, digits and punctuation already carry their (lower case) ASCII codes.
  if (key >= 32 && key < 127) return int(key);
  switch (key) {
    case SDLK_BACKSPACE:
      return 8;
    case SDLK_TAB:
      return 9;
    case SDLK_RETURN:
      return 13;
    case SDLK_ESCAPE:
      return 27;
    case SDLK_DELETE:
      return 127;
    case SDLK_KP_0:
      return 256;
    case SDLK_KP_1:
      return 257;
    case SDLK_KP_2:
      return 258;
    case SDLK_KP_3:
      return 259;
    case SDLK_KP_4:
      return 260;
    case SDLK_KP_5:
      return 261;
    case SDLK_KP_6:
      return 262;
    case SDLK_KP_7:
      return 263;
    case SDLK_KP_8:
      return 264;
    case SDLK_KP_9:
      return 265;
    case SDLK_KP_PERIOD:
      return 266;
    case SDLK_KP_DIVIDE:
      return 267;
    case SDLK_KP_MULTIPLY:
      return 268;
    case SDLK_KP_MINUS:
      return 269;
    case SDLK_KP_PLUS:
      return 270;
    case SDLK_KP_ENTER:
      return 271;
    case SDLK_KP_EQUALS:
      return 272;
    case SDLK_UP:
      return 273;
    case SDLK_DOWN:
      return 274;
    case SDLK_RIGHT:
      return 275;
    case SDLK_LEFT:
      return 276;
    case SDLK_INSERT:
      return 277;
    case SDLK_HOME:
      return 278;
    case SDLK_END:
      return 279;
    case SDLK_PAGEUP:
      return 280;
    case SDLK_PAGEDOWN:
      return 281;
    case SDLK_RSHIFT:
      return 303;
    case SDLK_LSHIFT:
      return 304;
    case SDLK_RCTRL:
      return 305;
    case SDLK_LCTRL:
      return 306;
    case SDLK_RALT:
      return 307;
    case SDLK_LALT:
      return 308;
    default:
      break;
  }
  if (key >= SDLK_F1 && key <= SDLK_F12) return 282 + int(key - SDLK_F1);
  return 0;
}

int buttonKeyCode(SDL_GameControllerButton button, bool alternate) {
  // The same keys a keyboard player uses for the tools: i/k and j/l the rear arm, u/o the
  // dipper, r/f the front loader, t/g its bucket, the stick clicks the handbrake (left
  // Shift) and the orbit lock (right Shift). With Back held the buttons reach the rest:
  // n/m the rear bucket, z/x the side shift, 1/2 the legs, c/v the doors, b/p the windows.
  if (alternate) {
    switch (button) {
      case SDL_CONTROLLER_BUTTON_DPAD_UP:
        return 'n';
      case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
        return 'm';
      case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
        return 'z';
      case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
        return 'x';
      case SDL_CONTROLLER_BUTTON_A:
        return '1';
      case SDL_CONTROLLER_BUTTON_B:
        return '2';
      case SDL_CONTROLLER_BUTTON_X:
        return 'c';
      case SDL_CONTROLLER_BUTTON_Y:
        return 'v';
      case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
        return 'b';
      case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
        return 'p';
      default:
        break;  // the others keep their first key
    }
  }
  switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return 'i';
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      return 'k';
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return 'j';
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return 'l';
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
      return 'u';
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
      return 'o';
    case SDL_CONTROLLER_BUTTON_A:
      return 'r';
    case SDL_CONTROLLER_BUTTON_B:
      return 'f';
    case SDL_CONTROLLER_BUTTON_X:
      return 't';
    case SDL_CONTROLLER_BUTTON_Y:
      return 'g';
    case SDL_CONTROLLER_BUTTON_BACK:
      return 0;  // the layer switch, no key of its own
    case SDL_CONTROLLER_BUTTON_START:
      return 27;
    case SDL_CONTROLLER_BUTTON_LEFTSTICK:
      return 304;
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
      return 303;
    default:
      return 0;
  }
}

int leftTriggerKeyCode() { return 'y'; }
int rightTriggerKeyCode() { return 'h'; }

}  // namespace SdlKeyMap

#include "platform/Input.h"

#include <string>

#include "engine/input/InputState.h"
#include "engine/runtime/Engine.h"

// The facade reads the running engine's input state.
namespace Input {
bool getKey(int code) { return Engine::current().input().key(code); }
bool getKeyDown(int code) { return Engine::current().input().keyDown(code); }
bool getKeyUp(int code) { return Engine::current().input().keyUp(code); }
float getAxis(std::string_view name) { return Engine::current().input().axis(std::string(name)); }
float pointerX() { return Engine::current().input().pointerX(); }
float pointerY() { return Engine::current().input().pointerY(); }
bool pointerHeld() { return Engine::current().input().pointerHeld(); }
}  // namespace Input

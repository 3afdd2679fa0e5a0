/*
 * Gives game code its keyboard, pointer and pad functions by passing each call to the InputState
 * of the current engine, with no state kept here. An engine has to be running before one of them
 * is called. Engine::frame() calls beginFrame() on that state ahead of the game's updates and
 * endFrame() after the scene change, so all update phases of a frame read it between those two
 * calls.
 */
#include "platform/Input.h"

#include <string>

#include "engine/input/InputState.h"
#include "engine/runtime/Engine.h"

// The facade reads the running engine's input state.
namespace Input {
bool getKey(int code) { return Engine::current().input().key(code); }
bool getKeyDown(int code) { return Engine::current().input().keyDown(code); }
bool getKeyUp(int code) { return Engine::current().input().keyUp(code); }
// The name is copied into a string for InputState, so the caller's view need not outlive the call.
float getAxis(std::string_view name) { return Engine::current().input().axis(std::string(name)); }
float pointerX() { return Engine::current().input().pointerX(); }
float pointerY() { return Engine::current().input().pointerY(); }
bool pointerHeld() { return Engine::current().input().pointerHeld(); }
float padAxis(std::string_view name) { return Engine::current().input().padAxis(std::string(name)); }
bool padButton(std::string_view name) { return Engine::current().input().padButton(std::string(name)); }
bool padButtonDown(std::string_view name) { return Engine::current().input().padButtonDown(std::string(name)); }
bool padInUse(float deflection) { return Engine::current().input().padInUse(deflection); }
void rumble(float strength, float seconds) { Engine::current().input().rumble(strength, seconds); }
void setPadLayout(int layout, int curve) { Engine::current().input().setPadLayout(layout, curve); }
int padLayout() { return Engine::current().input().padLayout(); }
int padCurve() { return Engine::current().input().padCurve(); }
void setKeyRemap(std::map<int, int> remap) { Engine::current().input().setKeyRemap(std::move(remap)); }
int physicalKeyDown() { return Engine::current().input().physicalKeyDown(); }
}  // namespace Input

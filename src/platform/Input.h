#pragma once
// The input facade: key queries by key code and axis queries by name, answered from the
// keyboard, the gamepad, the on-screen control rig and the headless driver alike.
//
// Key codes keep the classic numbering: printable keys are their ASCII codes ('0' = 48,
// 'a' = 97 ...), 273-276 up/down/right/left arrows, 303 right Shift, 304 left Shift, 0 none.
// Axes: "Vertical", "Horizontal" ramp like a classic input manager; "Mouse X", "Mouse Y" and
// "Mouse ScrollWheel" are per-frame deltas; the mouse wheel brings 0.1 of "Mouse ScrollWheel"
// per notch (positive: away from the player, zoom in), a pinch its spread.

#include <map>
#include <string_view>

namespace KeyCode {
constexpr int None = 0;
constexpr int Space = 32;
constexpr int UpArrow = 273, DownArrow = 274, RightArrow = 275, LeftArrow = 276;
constexpr int RightShift = 303, LeftShift = 304;
constexpr int Escape = 27, Return = 13;
}  // namespace KeyCode

namespace Input {

// Held this frame.
bool getKey(int code);
// Went down this frame.
bool getKeyDown(int code);
// Went up this frame.
bool getKeyUp(int code);
float getAxis(std::string_view name);
// Pointer (mouse or first touch) in screen pixels, origin top left.
float pointerX();
float pointerY();
bool pointerHeld();
// The gamepad by SDL game-controller names: axes "pad.leftx" ... (sticks [-1, 1], y negative
// forward; triggers [0, 1]), buttons "a", "dpup" ...; held, and went down this frame.
float padAxis(std::string_view name);
bool padButton(std::string_view name);
bool padButtonDown(std::string_view name);
// Whether the pad is in use: a button went down this frame or an axis is past deflection.
bool padInUse(float deflection);
// A rumble pulse on the gamepad, where it has one (strength 0..1).
void rumble(float strength, float seconds);

// The gamepad's arm layout (0: its buttons and sticks hold keys and feed the driving axes;
// otherwise the game reads the pad itself) and its stick response curve.
void setPadLayout(int layout, int curve);
int padLayout();
int padCurve();
// Physical keyboard key -> the key code the game sees; unlisted keys are themselves. Applies to
// the keyboard and the driver's keys, not to on-screen buttons or the gamepad.
void setKeyRemap(std::map<int, int> remap);
// A physical key (before the remap) that went down this frame, else 0.
int physicalKeyDown();

}  // namespace Input

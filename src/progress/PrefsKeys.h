#pragma once
// Every key the game keeps in the preference store. Keys are case-sensitive: "level" and
// "Level", "control" and "Control" are different keys.

#include <string>

namespace PrefsKeys {

// The progress record (Preferences), in the order it saves them.
inline constexpr char level[] = "level";                  // int, current level 1..12
inline constexpr char levelUnlock[] = "levelUnlock";      // int, highest unlocked level 1..12
inline constexpr char score[] = "score";                  // int, carried only
inline constexpr char rateUs[] = "rateUs";                // int, carried only
inline constexpr char control[] = "control";              // int, carried only; not the steering choice
inline constexpr char swordSelected[] = "swordSelected";  // int, carried only
inline constexpr char sword1Unlock[] = "sword1Unlock";    // int, carried only
inline constexpr char sword2Unlock[] = "sword2Unlock";    // int, carried only
inline constexpr char RemoveAds[] = "RemoveAds";          // int, 1 hides the loading screen's ad

// Level board.
inline constexpr char Level[] = "Level";  // int, marker only
// "Level1", "Level2", ...: int, 1 once that level has been completed.
inline std::string levelCompleted(int levelNumber) { return Level + std::to_string(levelNumber); }

// Vehicle placement.
inline constexpr char id[] = "id";  // presence: a vehicle pose is stored
inline constexpr char px[] = "px";  // float, position in metres
inline constexpr char py[] = "py";
inline constexpr char pz[] = "pz";
inline constexpr char rx[] = "rx";  // float, Euler angles in degrees
inline constexpr char ry[] = "ry";
inline constexpr char rz[] = "rz";
inline constexpr char key[] = "key";  // presence: closing the level board may switch markers on

// Vehicle colour.
inline constexpr char idC[] = "idC";  // presence: a colour has been chosen
inline constexpr char C[] = "C";      // int, 1 yellow, 2 white, 3 red

// Settings.
inline constexpr char Set[] = "Set";                      // presence: settings initialised
inline constexpr char Sound[] = "Sound";                  // int, 0 off, otherwise on
inline constexpr char Quality[] = "Quality";              // int, 0 low, 3 medium, 5 high
inline constexpr char Control[] = "Control";              // int, 0 steering wheel, otherwise buttons
inline constexpr char TouchControls[] = "TouchControls";  // int, on-screen controls: 0 auto, 1 always, 2 never

// Privacy consent.
inline constexpr char PolicyAgreed[] = "PolicyAgreed";  // int, 1 once accepted

}  // namespace PrefsKeys

#pragma once
// Plays a level with a player's controls only: keys, axes, taps on on-screen buttons, time,
// and what a player sees (where the machine is, which panel is up). A script is a list of
// steps; "drive_to" steers with the keyboard towards a point, the rest hold keys or tap.
//
//   { "level": 1, "steps": [
//       { "do": "drive_to", "x": -66, "z": -32.3, "heading": 90 },
//       { "do": "drive_to", "x": 10, "z": 20, "heading": 0, "straight": true, "until_held": true },
//       { "do": "reverse_to", "x": -72, "z": -30 },
//       { "do": "route", "points": [[0, 20], [40, 20]], "speed": 6 },
//       { "do": "hold", "keys": "k", "s": 2 },
//       { "do": "wait", "s": 7 },
//       { "do": "click", "object": "/HUD/..." },
//       { "do": "until_complete", "s": 20 } ] }
//
// The run ends when the level's completion flag is set, as a player stops once the
// level-complete panel is up. Every action goes through the headless driver, and the driver commands that change the
// game directly (set, call, trigger, prefs_set, prefs_clear, load) are refused.

#include <string>

#include <nlohmann/json.hpp>

class Driver;

class Playthrough {
 public:
  explicit Playthrough(Driver& driver) : driver_(driver) {}

  // Runs the script; false with the failing step in `failure`.
  bool run(const nlohmann::json& script, std::string& failure);
  // Game seconds the last run took.
  double gameSeconds() const { return seconds_; }

  static bool readScript(const std::string& path, nlohmann::json& script, std::string& error);

 private:
  nlohmann::json ask(const nlohmann::json& command);
  bool step(const nlohmann::json& s, std::string& failure);
  bool driveTo(const nlohmann::json& s, std::string& failure);
  bool route(const nlohmann::json& s, std::string& failure);
  bool hold(const nlohmann::json& s);
  bool untilComplete(const nlohmann::json& s, std::string& failure);
  void pose(float& x, float& z, float& yaw);
  double now();
  void releaseDriveKeys();
  double progressBar();
  bool levelDone(const std::string& flagKey);

  Driver& driver_;
  double seconds_ = 0.0;
  bool completedBefore_ = false;  // the level's flag was already set when the run began
  std::string doneKey_;           // the flag that ends the run ("" for a replay)
};

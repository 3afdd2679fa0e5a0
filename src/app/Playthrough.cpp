#include "app/Playthrough.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <set>

#include "engine/driver/Driver.h"
#include "engine/runtime/SceneLoader.h"

using nlohmann::json;

namespace {
constexpr int kW = 'w', kS = 's', kA = 'a', kD = 'd', kHandbrake = 304;
const std::set<std::string> kAllowed = {"frames", "seconds", "key",   "tap", "axis", "click", "pointer",
                                        "get",    "state",   "prefs", "log", "ads",  "hud"};

float wrap180(float a) {
  while (a > 180) a -= 360;
  while (a < -180) a += 360;
  return a;
}

// A step's keys: a string of letters ("ik") or a list of key codes.
std::vector<int> keysOf(const json& k) {
  std::vector<int> out;
  if (k.is_string())
    for (char c : k.get<std::string>()) out.push_back(static_cast<unsigned char>(c));
  else if (k.is_array())
    for (const json& c : k) out.push_back(c.get<int>());
  else if (k.is_number_integer())
    out.push_back(k.get<int>());
  return out;
}
}  // namespace

bool Playthrough::readScript(const std::string& path, json& script, std::string& error) {
  // Read as scene files are: bounded in size and depth, errors as messages.
  if (!SceneLoader::readJson(path, script, error)) return false;
  if (!script.is_object() || !script.contains("steps") || !script["steps"].is_array()) {
    error = path + ": not a playthrough script ({\"level\": n, \"steps\": [...]})";
    return false;
  }
  return true;
}

json Playthrough::ask(const json& command) {
  if (!kAllowed.count(command.value("cmd", ""))) return {{"ok", false}, {"error", "not a player's control"}};
  return json::parse(driver_.handle(command.dump()));
}

double Playthrough::now() { return ask({{"cmd", "state"}})["time"].get<double>(); }

void Playthrough::pose(float& x, float& z, float& yaw) {
  const json p = ask({{"cmd", "get"}, {"object", "/Backhoe"}, {"property", "position"}})["value"];
  const json e = ask({{"cmd", "get"}, {"object", "/Backhoe"}, {"property", "eulerAngles"}})["value"];
  x = p[0].get<float>();
  z = p[2].get<float>();
  yaw = e[1].get<float>();
}

bool Playthrough::levelDone(const std::string& key) {
  const json prefs = ask({{"cmd", "prefs"}})["prefs"];
  return prefs.contains(key) && prefs[key] == 1;
}

// The mission progress bar as the player sees it (the level controller's fill bar).
double Playthrough::progressBar() {
  const json bar = ask({{"cmd", "get"}, {"object", "/HUD"}, {"component", "GameManager"}, {"field", "FillBar"}});
  if (!bar.value("ok", false) || !bar["value"].is_string()) return -1;
  const json fill = ask({{"cmd", "get"}, {"object", bar["value"]}, {"component", "Image"}, {"field", "fillAmount"}});
  return fill.value("ok", false) ? fill["value"].get<double>() : -1;
}

void Playthrough::releaseDriveKeys() {
  for (int k : {kW, kS, kA, kD, kHandbrake}) ask({{"cmd", "key"}, {"code", k}, {"down", false}});
}

bool Playthrough::run(const json& script, std::string& failure) {
  const double start = now();
  completedBefore_ = levelDone("Level" + std::to_string(script.value("level", 0)));  // a replay plays every step
  const json& steps = script["steps"];
  // BACKHOE_PLAYTHROUGH_TRACE=1 prints where the machine is after each step (for authoring).
  const bool trace = std::getenv("BACKHOE_PLAYTHROUGH_TRACE") != nullptr;
  const std::string doneKey = "Level" + std::to_string(script.value("level", 0));
  doneKey_ = completedBefore_ ? "" : doneKey;
  for (size_t i = 0; i < steps.size(); ++i) {
    // A player stops playing once the level-complete panel is up.
    if (!completedBefore_ && levelDone(doneKey)) break;
    const bool ok = step(steps[i], failure);
    if (trace) {
      float x, z, yaw;
      pose(x, z, yaw);
      std::fprintf(stderr, "step %zu %s: at (%.2f, %.2f) facing %.1f, t=%.1f, bar %.3f; %s\n", i + 1,
                   steps[i].dump().c_str(), x, z, yaw, now() - start, progressBar(),
                   ask({{"cmd", "log"}})["lines"].dump().c_str());
    }
    if (!ok && !completedBefore_ && levelDone(doneKey)) break;  // completed during the step
    if (!ok) {
      failure = "step " + std::to_string(i + 1) + " (" + steps[i].dump() + "): " + failure;
      releaseDriveKeys();
      seconds_ = now() - start;
      return false;
    }
  }
  seconds_ = now() - start;
  if (!completedBefore_ && !levelDone(doneKey)) {
    failure = doneKey + " is not 1 at the end of the script";
    return false;
  }
  return true;
}

bool Playthrough::step(const json& s, std::string& failure) {
  const std::string what = s.value("do", "");
  if (what == "wait") {
    ask({{"cmd", "seconds"}, {"s", s.value("s", 1.0)}});
    return true;
  }
  if (what == "hold") return hold(s);
  if (what == "tap") {
    for (int k : keysOf(s["keys"])) ask({{"cmd", "tap"}, {"code", k}});
    return true;
  }
  if (what == "click") {
    const json a = ask({{"cmd", "click"}, {"object", s.value("object", "")}});
    if (!a["ok"].get<bool>()) failure = a.value("error", "click refused");
    return a["ok"].get<bool>();
  }
  if (what == "drive_to" || what == "reverse_to") return driveTo(s, failure);
  if (what == "route") return route(s, failure);
  if (what == "until_complete") return untilComplete(s, failure);
  failure = "unknown step \"" + what + "\"";
  return false;
}

bool Playthrough::hold(const json& s) {
  const std::vector<int> keys = keysOf(s["keys"]);
  for (int k : keys) ask({{"cmd", "key"}, {"code", k}, {"down", true}});
  ask({{"cmd", "seconds"}, {"s", s.value("s", 1.0)}});
  for (int k : keys) ask({{"cmd", "key"}, {"code", k}, {"down", false}});
  ask({{"cmd", "frames"}, {"n", 1}});
  return true;
}

// Steers with A/D towards the point and keeps a walking speed with W (S to back up), then
// stops with the handbrake. Heading: where the machine should face on arrival (optional);
// the approach comes in along that heading.
bool Playthrough::driveTo(const json& s, std::string& failure) {
  const float tx = s.value("x", 0.0f), tz = s.value("z", 0.0f);
  const bool reverse = s.value("do", "") == "reverse_to";  // backs up to the point instead
  const float tolerance = s.value("tolerance", 0.5f);
  const float speed = s.value("speed", 3.0f);
  const bool hasHeading = s.contains("heading") && !reverse;
  const float heading = s.value("heading", 0.0f);
  const double limit = s.value("timeout", 90.0);
  // Aim first at a point some metres before the target on the arrival line.
  const float lead = hasHeading ? s.value("lead", 10.0f) : 0.0f;
  const float hr = heading * 3.14159265f / 180.0f;
  const double start = now();
  float lastX = 0, lastZ = 0, lastYaw = 0;
  pose(lastX, lastZ, lastYaw);
  bool approached = !hasHeading;
  // "until_held": a mission may hold the machine on the way (a trigger freezes it); the
  // player then lets go, as one does when the machine stops answering.
  const bool untilHeld = s.value("until_held", false);
  // "straight": on the arrival line, steer by the heading (nudged back onto the line) rather
  // than at the point, so the machine comes to rest facing the heading.
  const bool straight = s.value("straight", false) && hasHeading;
  double stuckSince = -1;
  while (now() - start < limit) {
    float x, z, yaw;
    pose(x, z, yaw);
    const float v = std::hypot(x - lastX, z - lastZ) / 0.1f;
    lastX = x;
    lastZ = z;
    const float gx = approached ? tx : tx - std::sin(hr) * lead, gz = approached ? tz : tz - std::cos(hr) * lead;
    const float dx = gx - x, dz = gz - z, dist = std::hypot(dx, dz);
    if (!approached && dist < 2.0f) approached = true;
    // Distance along the arrival line (overshoot shows as negative) and off it.
    const float along = hasHeading && approached ? (tx - x) * std::sin(hr) + (tz - z) * std::cos(hr) : dist;
    const float across = hasHeading && approached ? std::abs((tx - x) * std::cos(hr) - (tz - z) * std::sin(hr)) : 0.0f;
    const bool arrived = std::hypot(tx - x, tz - z) < tolerance ||
                         (hasHeading && std::abs(along) < tolerance && across < 2 * tolerance + 0.3f);
    if (approached && arrived) {
      releaseDriveKeys();
      ask({{"cmd", "key"}, {"code", kHandbrake}, {"down", true}});
      ask({{"cmd", "seconds"}, {"s", 1.5}});
      ask({{"cmd", "key"}, {"code", kHandbrake}, {"down", false}});
      ask({{"cmd", "frames"}, {"n", 1}});
      return true;
    }
    if (!doneKey_.empty() && levelDone(doneKey_)) {  // the level completed on the way
      releaseDriveKeys();
      return true;
    }
    if (untilHeld) {
      if (v > 0.05f)
        stuckSince = -1;
      else if (stuckSince < 0)
        stuckSince = now();
      if (stuckSince >= 0 && now() - stuckSince > 1.5 && now() - start > 2.0) {
        releaseDriveKeys();
        return true;
      }
    }
    const float bearing = std::atan2(dx, dz) * 180.0f / 3.14159265f;
    const bool backing = reverse || (approached && hasHeading && along < 0);
    float err = wrap180(bearing - yaw);
    if (backing) err = wrap180(bearing + 180 - yaw);
    if (straight && approached && !backing) {
      const float right = (x - tx) * std::cos(hr) - (z - tz) * std::sin(hr);  // metres right of the line
      err = wrap180(heading - std::clamp(right * 10.0f, -20.0f, 20.0f) - yaw);
    }
    const float want = std::min(speed, 0.8f + 0.6f * std::abs(reverse ? dist : along));
    ask({{"cmd", "key"}, {"code", kD}, {"down", (backing ? -err : err) > 4}});
    ask({{"cmd", "key"}, {"code", kA}, {"down", (backing ? -err : err) < -4}});
    ask({{"cmd", "key"}, {"code", backing ? kS : kW}, {"down", v < want}});
    ask({{"cmd", "key"}, {"code", backing ? kW : kS}, {"down", false}});
    ask({{"cmd", "seconds"}, {"s", 0.1}});
  }
  releaseDriveKeys();
  failure = "did not reach (" + std::to_string(tx) + ", " + std::to_string(tz) + ") in time";
  return false;
}

// Drives through a list of points without stopping at them: each counts as passed within
// "radius" metres. Slows down for sharp turns; leaves the machine rolling at the last point
// (a drive_to after it parks).
bool Playthrough::route(const json& s, std::string& failure) {
  const json& points = s["points"];
  if (!points.is_array() || points.empty()) {
    failure = "a route needs \"points\": [[x, z], ...]";
    return false;
  }
  const float speed = s.value("speed", 5.0f);
  const float radius = s.value("radius", 2.5f);
  const double limit = s.value("timeout", 120.0);
  const double start = now();
  float lastX = 0, lastZ = 0, lastYaw = 0;
  pose(lastX, lastZ, lastYaw);
  size_t next = 0;
  while (now() - start < limit) {
    float x, z, yaw;
    pose(x, z, yaw);
    const float v = std::hypot(x - lastX, z - lastZ) / 0.1f;
    lastX = x;
    lastZ = z;
    const float tx = points[next][0].get<float>(), tz = points[next][1].get<float>();
    if (std::hypot(tx - x, tz - z) < radius) {
      if (++next == points.size()) return true;
      continue;
    }
    if (!doneKey_.empty() && levelDone(doneKey_)) {
      releaseDriveKeys();
      return true;
    }
    const float err = wrap180(std::atan2(tx - x, tz - z) * 180.0f / 3.14159265f - yaw);
    const float want = speed * std::clamp(1.0f - std::abs(err) / 100.0f, 0.35f, 1.0f);
    ask({{"cmd", "key"}, {"code", kD}, {"down", err > 3}});
    ask({{"cmd", "key"}, {"code", kA}, {"down", err < -3}});
    ask({{"cmd", "key"}, {"code", kW}, {"down", v < want}});
    ask({{"cmd", "key"}, {"code", kS}, {"down", v > want + 1.5f}});
    ask({{"cmd", "seconds"}, {"s", 0.1}});
  }
  releaseDriveKeys();
  failure = "did not pass point " + std::to_string(next + 1) + " of the route in time";
  return false;
}

// Waits (with the controls let go) until the level-complete panel shows its level's flag.
bool Playthrough::untilComplete(const json& s, std::string& failure) {
  const std::string key = "Level" + std::to_string(s.value("level", 0));
  const double limit = s.value("s", 30.0);
  const double start = now();
  while (now() - start < limit) {
    const json prefs = ask({{"cmd", "prefs"}})["prefs"];
    if (prefs.contains(key) && prefs[key] == 1) return true;
    ask({{"cmd", "seconds"}, {"s", 0.2}});
  }
  failure = key + " is not 1 after " + std::to_string(limit) + " s";
  return false;
}

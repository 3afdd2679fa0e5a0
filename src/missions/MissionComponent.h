#pragma once
// What every mission objective shares: the timed sequences `onoff` and `onoffmesh`, the motion
// conventions of the scripted chains (linear joint turns, freezing and releasing the vehicle,
// the progress bar) and the rule that a missing scene reference skips its step with one log
// line.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/SceneRefs.h"
#include "platform/Sequence.h"

class AudioSource;
class GameManager;
class SceneObject;

class MissionComponent : public Component {
 public:
  // Waits `time` s of game time, then switches obj on (value true) or off.
  Sequence onoff(SceneObject* obj, bool value, float time);
  // Waits `time` s of game time, then enables or disables obj's mesh renderer; the object
  // itself stays on and keeps its collider.
  Sequence onoffmesh(SceneObject* obj, bool value, float time);

 protected:
  // Entry `index` of a scene list, or null after logging "<Class>: <field>[<index>] is not
  // set on <path>" once, whether the list is too short or the entry empty.
  template <class T>
  T* entry(const std::vector<T*>& list, size_t index, const char* field);
  // Child `index` of parent, or null with one log line.
  SceneObject* childOf(SceneObject* parent, int index, const char* field);

  // Turns joint to the local Euler angles `to` (degrees) over `seconds`, linear, shortest
  // path; `next` runs when it arrives. A missing joint is skipped and `next` runs at once, so
  // a broken scene never leaves the vehicle frozen.
  void turn(SceneObject* joint, const char* field, Vec3 to, float seconds, std::function<void()> next = {});
  // Freezes all position and rotation axes of the vehicle's rigid body / clears them all.
  void freeze(SceneObject* vehcile);
  void release(SceneObject* vehcile);
  // Tweens gm.FillBar's fill amount to `to` (0...1) over `seconds`, linear.
  void fillBar(GameManager* gm, float to, float seconds);
  // Starts the sound unless it is already playing.
  void playIfQuiet(AudioSource* sound, const char* field);
  // Switches the drawing of all HUD markers off.
  void hideAllMarkers();
  // The scene's level controller, or null with one log line.
  GameManager* findGameManager();
  // Completion steps of tweens that target other objects: run f only while this component lives.
  std::function<void()> whileAlive(std::function<void()> f);
  // This component's object path, for log lines.
  std::string pathForLog() const;

  // A missing scene reference skips its step with one log line, through here.
  SceneRefs refs_;

 private:
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

template <class T>
T* MissionComponent::entry(const std::vector<T*>& list, size_t index, const char* field) {
  if (index < list.size() && list[index]) return list[index];
  refs_.missing(*this, std::string(field) + "[" + std::to_string(index) + "]");
  return nullptr;
}

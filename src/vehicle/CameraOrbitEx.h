#pragma once
// The chase camera: orbits the vehicle at `distance`, turned by the look axes ("Mouse X",
// "Mouse Y"), zoomed a unit per frame by "Mouse ScrollWheel", and placed after every frame's
// updates so it sees the vehicle's final pose. Right Shift locks the orbit while held.
// E (or the pad's guide button) cycles orbit, cab and bucket views; the choice is kept in the
// save as "CameraView". The orbit state stands still while another view is in use. Under a
// twin-stick arm layout the pad's right stick looks around while the sticks are not digging.
//
// Scene: on the camera object.

#include "platform/Component.h"
#include "platform/Math.h"

class SceneObject;
template <class T>
class ClassBuilder;

class CameraOrbitEx : public Component {
 public:
  SceneObject* target_Car = nullptr;  // the node orbited
  float distance = 6.0f;              // units from the target; not limited
  float x = 0.0f;                     // yaw, degrees; not wrapped
  float y = 0.0f;                     // pitch, degrees, within [yMinLi, yMaxLi]
  float xSpeed = 250.0f;              // yaw sensitivity
  float ySpeed = 120.0f;              // pitch sensitivity
  float yMinLi = -30.0f;              // lowest pitch, degrees
  float yMaxLi = 85.0f;               // highest pitch, degrees
  enum View : int { Orbit = 0, Cab = 1, Bucket = 2, ViewCount = 3 };
  int view = Orbit;
  SceneObject* cabSeat = nullptr;  // the cab view sits above it, facing where the machine faces
  SceneObject* bucket = nullptr;   // the bucket view looks down at it from over the boom

  // The orbit lock key (right Shift) and the sensitivities its release restores.
  static constexpr int OrbitLockKey = 303;
  static constexpr float DefaultXSpeed = 250.0f;
  static constexpr float DefaultYSpeed = 120.0f;
  static constexpr int ViewKey = 'e';
  static constexpr const char* ViewButton = "guide";
  static constexpr float PadLookPerSecond = 12.0f;  // look axis units at full right stick

  // Takes the stored view (orbit when none or a bad one is stored).
  void start() override;

  // The view key, then orbit and zoom (or the chosen view), then the orbit lock.
  void lateUpdate() override;

  // One turn past ±360 brought back, then clamped to [min, max].
  static float ClampAngle(float angle, float min, float max);

  static void describe(ClassBuilder<CameraOrbitEx>& c);

 private:
  void orbit();
  Vec2 padLook() const;
  void zoom();
  void orbitLock();
  void cycleView();
  void cabView();
  void bucketView();
  float clampAngleOp(float angle, float min, float max) const { return ClampAngle(angle, min, max); }
};

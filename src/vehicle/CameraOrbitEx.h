#pragma once
// The chase camera: orbits the vehicle at `distance`, turned by the look axes ("Mouse X",
// "Mouse Y"), zoomed a unit per frame by "Mouse ScrollWheel", and placed after every frame's
// updates so it sees the vehicle's final pose. Right Shift locks the orbit while held.
//
// Scene: on the camera object.

#include "platform/Component.h"

class SceneObject;
template <class T> class ClassBuilder;

class CameraOrbitEx : public Component {
 public:
  SceneObject* target_Car = nullptr;  // the node orbited
  float distance = 6.0f;  // units from the target; not limited
  float x = 0.0f;         // yaw, degrees; not wrapped
  float y = 0.0f;         // pitch, degrees, within [yMinLi, yMaxLi]
  float xSpeed = 250.0f;  // yaw sensitivity
  float ySpeed = 120.0f;  // pitch sensitivity
  float yMinLi = -30.0f;  // lowest pitch, degrees
  float yMaxLi = 85.0f;   // highest pitch, degrees

  // The orbit lock key (right Shift) and the sensitivities its release restores.
  static constexpr int OrbitLockKey = 303;
  static constexpr float DefaultXSpeed = 250.0f;
  static constexpr float DefaultYSpeed = 120.0f;

  // Orbit, zoom, then the orbit lock.
  void lateUpdate() override;

  // One turn past ±360 brought back, then clamped to [min, max].
  static float ClampAngle(float angle, float min, float max);

  static void describe(ClassBuilder<CameraOrbitEx>& c);

 private:
  void orbit();
  void zoom();
  void orbitLock();
  float clampAngleOp(float angle, float min, float max) const { return ClampAngle(angle, min, max); }
};

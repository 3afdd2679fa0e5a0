#pragma once
// The chase camera: orbits the vehicle at `distance`, turned by the look axes ("Mouse X",
// "Mouse Y") times the stored look speed (CameraSensitivity), zoomed smoothly within
// [minDistance, maxDistance] by "Mouse ScrollWheel", and placed after every frame's updates so
// it sees the vehicle's final pose. Right Shift locks the orbit while held.
// While the arm moves, the orbit eases out and towards the bucket so the bucket's tip stays in
// view; it holds that framing when the arm stops. Colliders that stand (not the machine's, not
// simulated bodies) and foliage between the machine and the camera pull the camera in; it
// eases back out once they are clear.
// E (or the pad's guide button) cycles orbit, cab and bucket views; the choice is kept in the
// save as "CameraView". The orbit state stands still while another view is in use. Under a
// twin-stick arm layout the pad's right stick looks around while the sticks are not digging.
//
// Scene: on the camera object.

#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "vehicle/CameraSensitivity.h"

class SceneObject;
template <class T>
class ClassBuilder;

class CameraOrbitEx : public Component {
 public:
  SceneObject* target_Car = nullptr;  // the node orbited
  float distance = 6.0f;              // units from the target, eased towards the zoom
  float x = 0.0f;                     // yaw, degrees; not wrapped
  float y = 0.0f;                     // pitch, degrees, within [yMinLi, yMaxLi]
  float xSpeed = 250.0f;              // yaw sensitivity
  float ySpeed = 120.0f;              // pitch sensitivity
  float yMinLi = -30.0f;              // lowest pitch, degrees
  float yMaxLi = 85.0f;               // highest pitch, degrees
  enum View : int { Orbit = 0, Cab = 1, Bucket = 2, ViewCount = 3 };
  int view = Orbit;
  SceneObject* cabSeat = nullptr;    // the cab view sits above it, facing where the machine faces
  SceneObject* bucket = nullptr;     // the bucket view looks down at it from over the boom
  SceneObject* bucketTip = nullptr;  // kept in view while the arm moves (the bucket when unset)
  float minDistance = 3.0f;          // zoom limits, units
  float maxDistance = 40.0f;
  float zoomPerUnit = 10.0f;  // distance per unit of "Mouse ScrollWheel" (a wheel notch is 0.1)
  float frameMargin = 0.8f;   // share of the half view the bucket's tip stays inside
  float pullInRadius = 0.3f;  // kept clear between the camera and what it is pulled in by
  float pullInMin = 2.5f;     // the closest a wall pulls it: clear of the machine's own body
  // Meshes of these materials pull it in like walls, collider or not (tree crowns).
  std::vector<std::string> occluderMaterials = {"leaves"};

  // The orbit lock key (right Shift) and the sensitivities its release restores.
  static constexpr int OrbitLockKey = 303;
  static constexpr float DefaultXSpeed = 250.0f;
  static constexpr float DefaultYSpeed = 120.0f;
  static constexpr int ViewKey = 'e';
  static constexpr const char* ViewButton = "guide";
  static constexpr float PadLookPerSecond = 12.0f;  // look axis units at full right stick
  static constexpr float ZoomRate = 10.0f;          // per second: how fast distance meets the zoom
  static constexpr float FrameRate = 8.0f;          // per second: how fast the framing follows
  static constexpr float PullOutRate = 3.0f;        // per second: easing back out behind a wall

  // Takes the stored view (orbit when none or a bad one is stored).
  void start() override;

  // The view key, then orbit and zoom (or the chosen view), then the orbit lock.
  void lateUpdate() override;

  // One turn past ±360 brought back, then clamped to [min, max].
  static float ClampAngle(float angle, float min, float max);

  // The zoom the distance eases towards.
  float zoomTarget() const { return zoomTo_; }

  static void describe(ClassBuilder<CameraOrbitEx>& c);

 private:
  void orbit();
  Vec2 padLook() const;
  void zoom();
  void orbitLock();
  void cycleView();
  void cabView();
  void bucketView();
  void frameBucket(const Quat& r, float dt);
  float pullIn(Vec3 focus, Vec3 wanted, float dt);
  float fitDistance(const Quat& r, Vec3 focus, Vec3 point) const;
  float foliageAt(Vec3 from, Vec3 dir, float length) const;
  bool ownOrMoving(const SceneObject& o) const;
  float clampAngleOp(float angle, float min, float max) const { return ClampAngle(angle, min, max); }

  CameraSensitivity sensitivity_;
  float zoomTo_ = -1.0f;  // below zero until the first zoom reads `distance`
  float lastDistance_ = 0.0f;
  Vec3 tipLast_{0.0f};  // the tip in the machine's frame last frame
  bool tipSeen_ = false;
  Vec3 shift_{0.0f}, shiftGoal_{0.0f};  // the orbit's focus off the machine, in its frame
  float out_ = 0.0f, outGoal_ = 0.0f;   // extra distance that frames the bucket
  float gap_ = 0.0f;                    // how far walls pull the camera in
};

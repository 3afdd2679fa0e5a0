#include "vehicle/CameraOrbitEx.h"

#include "platform/Input.h"
#include "platform/Math.h"
#include "platform/Registry.h"
#include "platform/SceneObject.h"

void CameraOrbitEx::lateUpdate() {
  if (target_Car) orbit();
  zoom();
  orbitLock();
}

// The look axes are per-frame deltas, so the turn is per frame, not scaled by frame time.
void CameraOrbitEx::orbit() {
  x += Input::getAxis("Mouse X") * xSpeed * 0.02f;
  y -= Input::getAxis("Mouse Y") * ySpeed * 0.02f;
  y = ClampAngle(y, yMinLi, yMaxLi);
  const Quat r = Math::fromEuler(Vec3(y, x, 0.0f));
  object().setRotation(r);
  object().setPosition(r * Vec3(0.0f, 0.0f, -distance) + target_Car->position());
}

void CameraOrbitEx::zoom() {
  const float wheel = Input::getAxis("Mouse ScrollWheel");
  if (wheel > 0.0f)
    distance -= 1.0f;
  else if (wheel < 0.0f)
    distance += 1.0f;
}

void CameraOrbitEx::orbitLock() {
  if (Input::getKeyDown(OrbitLockKey)) {
    xSpeed = 0.0f;
    ySpeed = 0.0f;
  } else if (Input::getKeyUp(OrbitLockKey)) {
    xSpeed = DefaultXSpeed;
    ySpeed = DefaultYSpeed;
  }
}

float CameraOrbitEx::ClampAngle(float angle, float min, float max) {
  if (angle < -360.0f) angle += 360.0f;
  if (angle > 360.0f) angle -= 360.0f;
  return Math::clamp(angle, min, max);
}

void CameraOrbitEx::describe(ClassBuilder<CameraOrbitEx>& c) {
  c.field("target_Car", &CameraOrbitEx::target_Car).field("distance", &CameraOrbitEx::distance)
   .field("x", &CameraOrbitEx::x).field("y", &CameraOrbitEx::y)
   .field("xSpeed", &CameraOrbitEx::xSpeed).field("ySpeed", &CameraOrbitEx::ySpeed)
   .field("yMinLi", &CameraOrbitEx::yMinLi).field("yMaxLi", &CameraOrbitEx::yMaxLi);
  c.op("ClampAngle", &CameraOrbitEx::clampAngleOp);
}

#include "vehicle/CameraOrbitEx.h"

#include "platform/Input.h"
#include "platform/Math.h"
#include "platform/PrefsStore.h"
#include "platform/Registry.h"
#include "platform/SceneObject.h"
#include "platform/Time.h"
#include "vehicle/ArmLayout.h"
#include "vehicle/RearArron.h"

namespace {
constexpr char kViewKey[] = "CameraView";
constexpr float kEyeHeight = 0.75f;     // above the seat
constexpr float kBucketHeight = 4.0f;   // above the bucket
constexpr float kBucketSetBack = 2.0f;  // towards the machine, so the boom stays in sight
}  // namespace

void CameraOrbitEx::start() {
  const int stored = PrefsStore::getInt(kViewKey, Orbit);
  view = stored >= Orbit && stored < ViewCount ? stored : Orbit;
}

void CameraOrbitEx::lateUpdate() {
  if (Input::getKeyDown(ViewKey) || Input::padButtonDown(ViewButton)) cycleView();
  if (view == Cab && target_Car && cabSeat) {
    cabView();
  } else if (view == Bucket && target_Car && bucket) {
    bucketView();
  } else {
    if (target_Car) orbit();
    zoom();
  }
  orbitLock();
}

void CameraOrbitEx::cycleView() {
  view = (view + 1) % ViewCount;
  PrefsStore::setInt(kViewKey, view);
}

void CameraOrbitEx::cabView() {
  object().setPosition(cabSeat->position() + target_Car->up() * kEyeHeight);
  object().setRotation(target_Car->rotation());
}

void CameraOrbitEx::bucketView() {
  const Vec3 at = bucket->position();
  Vec3 towardsMachine = target_Car->position() - at;
  towardsMachine.y = 0.0f;
  const float reach = glm::length(towardsMachine);
  const Vec3 back = reach > 1e-3f ? towardsMachine / reach : -target_Car->forward();
  object().setPosition(at + Vec3(0.0f, kBucketHeight, 0.0f) + back * kBucketSetBack);
  object().lookAt(at, -back);
}

// The look axes are per-frame deltas, so the turn is per frame, not scaled by frame time.
void CameraOrbitEx::orbit() {
  const Vec2 pad = padLook();
  x += (Input::getAxis("Mouse X") + pad.x) * xSpeed * 0.02f;
  y -= (Input::getAxis("Mouse Y") + pad.y) * ySpeed * 0.02f;
  y = ClampAngle(y, yMinLi, yMaxLi);
  const Quat r = Math::fromEuler(Vec3(y, x, 0.0f));
  object().setRotation(r);
  object().setPosition(r * Vec3(0.0f, 0.0f, -distance) + target_Car->position());
}

// Under a twin-stick layout the right stick looks around while the sticks are not digging; it
// turns as far per second as the Keys layout's right stick does.
Vec2 CameraOrbitEx::padLook() const {
  if (ArmLayout::layout() == ArmLayout::Keys) return Vec2(0.0f);
  const RearArron* rig = target_Car->getComponent<RearArron>();
  if (rig && rig->digging) return Vec2(0.0f);
  const float perFrame = PadLookPerSecond * Time::unscaledDeltaTime();
  return Vec2(ArmLayout::response(Input::padAxis("pad.rightx"), ArmLayout::Linear),
              -ArmLayout::response(Input::padAxis("pad.righty"), ArmLayout::Linear)) *
         perFrame;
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
  c.field("target_Car", &CameraOrbitEx::target_Car)
      .field("distance", &CameraOrbitEx::distance)
      .field("x", &CameraOrbitEx::x)
      .field("y", &CameraOrbitEx::y)
      .field("xSpeed", &CameraOrbitEx::xSpeed)
      .field("ySpeed", &CameraOrbitEx::ySpeed)
      .field("yMinLi", &CameraOrbitEx::yMinLi)
      .field("yMaxLi", &CameraOrbitEx::yMaxLi)
      .field("view", &CameraOrbitEx::view)
      .field("cabSeat", &CameraOrbitEx::cabSeat)
      .field("bucket", &CameraOrbitEx::bucket);
  c.op("ClampAngle", &CameraOrbitEx::clampAngleOp);
}

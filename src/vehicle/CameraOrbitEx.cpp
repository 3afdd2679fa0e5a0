#include "vehicle/CameraOrbitEx.h"

#include <algorithm>
#include <cmath>

#include "platform/Camera.h"
#include "platform/Input.h"
#include "platform/Math.h"
#include "platform/MeshRenderer.h"
#include "platform/Physics.h"
#include "platform/PrefsStore.h"
#include "platform/Registry.h"
#include "platform/Rigidbody.h"
#include "platform/SceneObject.h"
#include "platform/Time.h"
#include "vehicle/ArmLayout.h"
#include "vehicle/RearArron.h"

namespace {
constexpr char kViewKey[] = "CameraView";
constexpr float kAspect = 16.0f / 9.0f;  // the view's width over its height, as the game ships
constexpr int kCasts = 12;               // rays per frame through the machine's own colliders
constexpr float kInsideStep = 0.25f, kSurfaceStep = 0.02f;
constexpr float kEyeHeight = 0.75f;     // above the seat
constexpr float kBucketHeight = 4.0f;   // above the bucket
constexpr float kBucketSetBack = 2.0f;  // towards the machine, so the boom stays in sight

// The share of a gap closed in dt by an easing of `rate` per second.
float ease(float rate, float dt) { return 1.0f - std::exp(-rate * std::max(dt, 0.0f)); }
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
  const float dt = Time::unscaledDeltaTime();
  const float speed = sensitivity_.read();
  const Vec2 pad = padLook();
  x += (Input::getAxis("Mouse X") + pad.x) * xSpeed * 0.02f * speed;
  y -= (Input::getAxis("Mouse Y") + pad.y) * ySpeed * 0.02f * speed;
  y = ClampAngle(y, yMinLi, yMaxLi);
  const Quat r = Math::fromEuler(Vec3(y, x, 0.0f));
  frameBucket(r, dt);
  const Vec3 focus = target_Car->position() + target_Car->rotation() * shift_;
  const float reach = pullIn(focus, focus + r * Vec3(0.0f, 0.0f, -(distance + out_)), dt);
  object().setRotation(r);
  object().setPosition(r * Vec3(0.0f, 0.0f, -reach) + focus);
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

// The wheel moves the zoom target; the distance eases to it. A framing of the bucket becomes
// part of the distance, so the first notch starts from what the player sees.
void CameraOrbitEx::zoom() {
  if (zoomTo_ < 0.0f || distance != lastDistance_) zoomTo_ = Math::clamp(distance, minDistance, maxDistance);
  const float wheel = Input::getAxis("Mouse ScrollWheel");
  if (wheel != 0.0f && std::isfinite(wheel)) {
    distance += out_;
    out_ = outGoal_ = 0.0f;
    zoomTo_ = Math::clamp(distance - wheel * zoomPerUnit, minDistance, maxDistance);
  }
  distance += (zoomTo_ - distance) * ease(ZoomRate, Time::unscaledDeltaTime());
  if (std::abs(zoomTo_ - distance) < 1e-4f) distance = zoomTo_;
  lastDistance_ = distance;
}

// While the arm moves and the tip would leave the view (less its margin), the focus moves
// half way to the tip (never below the machine) and the orbit backs out until both fit.
void CameraOrbitEx::frameBucket(const Quat& r, float dt) {
  SceneObject* tip = bucketTip ? bucketTip : bucket;
  if (!tip) return;
  const Quat body = target_Car->rotation();
  const Vec3 local = glm::inverse(body) * (tip->position() - target_Car->position());
  const bool moved = tipSeen_ && glm::length(local - tipLast_) > 1e-4f;
  tipLast_ = local;
  tipSeen_ = true;
  const Vec3 focus = target_Car->position() + body * shift_;
  if (moved && fitDistance(r, focus, tip->position()) > distance + out_) {
    shiftGoal_ = Vec3(local.x, std::max(local.y, 0.0f), local.z) * 0.5f;
    const Vec3 framed = target_Car->position() + body * shiftGoal_;
    const float fit = std::max(fitDistance(r, framed, tip->position()), fitDistance(r, framed, target_Car->position()));
    outGoal_ = std::max(fit - distance, 0.0f);
  }
  const float k = ease(FrameRate, dt);
  shift_ += (shiftGoal_ - shift_) * k;
  out_ += (outGoal_ - out_) * k;
}

// How far back along r from focus the camera must be for point to lie inside the view's margin.
float CameraOrbitEx::fitDistance(const Quat& r, Vec3 focus, Vec3 point) const {
  const Camera* lens = object().getComponent<Camera>();
  const float halfHeight = std::tan(glm::radians((lens ? lens->fov : 60.0f) * 0.5f)) * frameMargin;
  const float halfWidth = halfHeight * kAspect;
  const Vec3 q = glm::inverse(r) * (point - focus);
  return std::max(std::abs(q.x) / halfWidth, std::abs(q.y) / halfHeight) - q.z;
}

// Casts from the focus towards where the camera wants to be; the first collider that is neither
// the machine's nor a moving body's stops it, and so does foliage. In at once, so no wall is
// seen through; out again gently.
float CameraOrbitEx::pullIn(Vec3 focus, Vec3 wanted, float dt) {
  const float length = glm::length(wanted - focus);
  float clear = length;
  if (length > 1e-4f) {
    const Vec3 dir = (wanted - focus) / length;
    float travelled = 0.0f;
    for (int i = 0; i < kCasts && travelled < length; ++i) {
      Physics::RaycastHit hit;
      if (!Physics::raycast(focus + dir * travelled, dir, hit, length - travelled)) break;
      if (hit.object && !ownOrMoving(*hit.object)) {
        clear = std::max(travelled + hit.distance - pullInRadius, std::min(pullInMin, length));
        break;
      }
      // Through the machine's own body (a ray from inside it may hit it at once).
      travelled += hit.distance + (hit.distance < 1e-3f ? kInsideStep : kSurfaceStep);
    }
    const float leaves = foliageAt(focus, dir, length);
    if (leaves < clear + pullInRadius) clear = std::max(leaves - pullInRadius, std::min(pullInMin, length));
  }
  gap_ *= 1.0f - ease(PullOutRate, dt);
  gap_ = std::max(gap_, length - clear);
  return length - gap_;
}

// The nearest entry of the ray into a foliage mesh (its bounding sphere), else past length.
// A crown the focus is inside of does not count.
float CameraOrbitEx::foliageAt(Vec3 from, Vec3 dir, float length) const {
  float nearest = length + 1.0f;
  if (occluderMaterials.empty()) return nearest;
  for (const MeshRenderer* mesh : SceneObject::findObjectsOfType<MeshRenderer>()) {
    if (std::find(occluderMaterials.begin(), occluderMaterials.end(), mesh->material.id) == occluderMaterials.end())
      continue;
    const Vec3 extent = mesh->size * mesh->object().lossyScale();
    const float radius = 0.5f * std::max({std::abs(extent.x), std::abs(extent.y), std::abs(extent.z)});
    const Vec3 toCentre = mesh->object().position() - from;
    const float along = glm::dot(toCentre, dir);
    const float offSquared = glm::dot(toCentre, toCentre) - along * along;
    if (glm::dot(toCentre, toCentre) <= radius * radius || along <= 0.0f || offSquared > radius * radius) continue;
    nearest = std::min(nearest, along - std::sqrt(radius * radius - offSquared));
  }
  return nearest;
}

// The machine with all it carries, and simulated bodies; kinematic ones (wall chunks not yet
// broken loose) stand like walls.
bool CameraOrbitEx::ownOrMoving(const SceneObject& o) const {
  for (const SceneObject* p = &o; p; p = p->parent()) {
    if (p == target_Car) return true;
    if (const Rigidbody* body = p->getComponent<Rigidbody>(); body && !body->isKinematic) return true;
  }
  return false;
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
      .field("bucket", &CameraOrbitEx::bucket)
      .field("bucketTip", &CameraOrbitEx::bucketTip)
      .field("minDistance", &CameraOrbitEx::minDistance)
      .field("maxDistance", &CameraOrbitEx::maxDistance)
      .field("zoomPerUnit", &CameraOrbitEx::zoomPerUnit)
      .field("frameMargin", &CameraOrbitEx::frameMargin)
      .field("pullInRadius", &CameraOrbitEx::pullInRadius)
      .field("pullInMin", &CameraOrbitEx::pullInMin)
      .field("occluderMaterials", &CameraOrbitEx::occluderMaterials);
  c.op("ClampAngle", &CameraOrbitEx::clampAngleOp);
}

/*
 * Stateless motion helpers: callers own the nodes, the stored angles and the sounds, and pass them
 * in for each step. Slides go through moveTowards(), turns through a clamped stored angle, and
 * cylinder halves are aimed at each other from their world positions.
 */
#include "vehicle/JointRules.h"

#include <cmath>

#include "platform/AudioSource.h"
#include "platform/Input.h"
#include "platform/SceneObject.h"

namespace JointRules {

std::vector<std::pair<const char*, int>> axisNames() { return {{"XAxis", XAxis}, {"YAxis", YAxis}, {"ZAxis", ZAxis}}; }

Vec3 moveTowards(Vec3 current, Vec3 target, float maxDistance) {
  const Vec3 towards = target - current;
  const float distance = glm::length(towards);
  // The zero test also keeps a negative maxDistance from reaching the division below when both
  // points coincide.
  if (distance <= maxDistance || distance == 0.0f) return target;
  // From (0,0,0) to (3,4,0) with maxDistance 1, the distance is 5 and the result is (0.6,0.8,0).
  return current + towards / distance * maxDistance;
}

void slideStep(SceneObject& node, Vec3 target, float speed, float dt) {
  node.setLocalPosition(moveTowards(node.localPosition(), target, speed * dt));
}

void clampedJointStep(SceneObject& node, Vec3& stored, int axis, float direction, float speed, float minimum,
                      float maximum, float dt) {
  // The range check also guards the index into stored.
  if (axis >= XAxis && axis <= ZAxis)
    stored[axis] = Math::clamp(stored[axis] + direction * speed * dt, minimum, maximum);
  node.setLocalEulerAngles(stored);
}

namespace {
void setPitch(AudioSource* sound, float pitch) {
  if (sound) sound->pitch = pitch;
}

// The up hint for a turn onto dir: the node's own up, unless dir runs along it, where any up
// would leave the turn undefined; then the forward axis turned along with it.
Vec3 upHint(const SceneObject& node, Vec3 dir) {
  const Vec3 up = node.up();
  if (glm::length(glm::cross(dir, up)) > 1e-4f) return up;
  // With dir along up the result is -forward, and with dir against up it is +forward: where the
  // node's up axis ends after that quarter turn.
  return -glm::dot(dir, up) * node.forward();
}

void turnAt(SceneObject& node, Vec3 target) {
  const Vec3 dir = target - node.position();
  // Coincident points give no direction, and normalizing a zero vector would yield invalid
  // numbers.
  if (glm::length(dir) < 1e-6f) return;
  node.lookAt(target, upHint(node, glm::normalize(dir)));
}
}  // namespace

bool motionSound(int key, int enable, AudioSource* sound) {
  if (Input::getKey(enable) && Input::getKey(key)) {
    setPitch(sound, MovingPitch);
    return true;
  }
  if (Input::getKeyUp(key)) setPitch(sound, RestPitch);
  return false;
}

void alignPair(SceneObject* p, SceneObject* q) {
  if (!p || !q) return;
  turnAt(*p, q->position());
  turnAt(*q, p->position());
}

void alignPair(const CylinderPair& pair) { alignPair(pair.first, pair.second); }

}  // namespace JointRules

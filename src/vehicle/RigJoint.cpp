/*
 * Builds parts as data and moves them by kind: drive turns held keys into steps of +1 or -1, and
 * step sends each to the hinge or the slide rule.
 */
#include "vehicle/RigJoint.h"

#include "platform/SceneRefs.h"
#include "platform/Time.h"

RigJoint RigJoint::hinge(const char* nodeField, Vec3& angles) {
  RigJoint joint;
  joint.kind = Kind::Hinge;
  joint.nodeField = nodeField;
  joint.angles = &angles;
  return joint;
}

RigJoint RigJoint::slide(const char* nodeField) {
  RigJoint joint;
  joint.kind = Kind::Slide;
  joint.nodeField = nodeField;
  return joint;
}

void RigJoint::drive(AudioSource* sound, SceneRefs& refs, const Component& owner) {
  // The step reads no pitch, so the pitch may be set before it.
  if (JointRules::motionSound(forwardKey, enableKey, sound)) step(+1, refs, owner);
  // Checked independently of the forward key, so both steps can run in one frame.
  if (JointRules::motionSound(backKey, enableKey, sound)) step(-1, refs, owner);
}

void RigJoint::step(float direction, SceneRefs& refs, const Component& owner) {
  if (!refs.need(owner, node, nodeField)) return;
  const float dt = Time::deltaTime();
  // A slide uses only the sign of direction: 0.5 moves it as fast as 1, and 0 counts as back.
  if (kind == Kind::Slide)
    JointRules::slideStep(*node, direction > 0 ? forwardPos : rearPos, speed, dt);
  else if (angles)
    JointRules::clampedJointStep(*node, *angles, axis, direction, speed, minValue, maxValue, dt);
}

#include "vehicle/RigJoint.h"

#include "platform/Time.h"
#include "vehicle/SceneRefCheck.h"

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

void RigJoint::drive(AudioSource* sound, SceneRefCheck& refs, const Component& owner) {
  JointRules::motionSound({forwardKey, enableKey, backKey}, [&] { step(+1, refs, owner); },
                          [&] { step(-1, refs, owner); }, sound);
}

void RigJoint::step(float direction, SceneRefCheck& refs, const Component& owner) {
  if (!refs.present(node, nodeField, owner)) return;
  const float dt = Time::deltaTime();
  if (kind == Kind::Slide)
    JointRules::slideStep(*node, direction > 0 ? forwardPos : rearPos, speed, dt);
  else if (angles)
    JointRules::clampedJointStep(*node, *angles, axis, direction, speed, minValue, maxValue, dt);
}

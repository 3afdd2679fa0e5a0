#include "vehicle/TickAnimation.h"

#include "platform/SceneObject.h"
#include "vehicle/RearArron.h"

TickAnimation::TickAnimation(const Names& names)
    : joint(RigJoint::hinge(names.joint.node, myRotation)), names_(names) {}

void TickAnimation::start() {
  if (refs_.present(joint.node, joint.nodeField, *this)) myRotation = joint.node->localEulerAngles();
}

void TickAnimation::update() {
  AudioSource* pitched = refs_.present(sound, names_.sound, *this) ? sound->audioF : nullptr;
  joint.drive(pitched, refs_, *this);
}

void TickAnimation::lateUpdate() { JointRules::alignPair(cylinder); }

void TickAnimation::step(float direction) { joint.step(direction, refs_, *this); }

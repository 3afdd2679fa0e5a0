/*
 * Runs one hinge on its own stored angles, borrowing the rear rig's sound.
 */
#include "vehicle/TickAnimation.h"

#include "platform/SceneObject.h"
#include "vehicle/RearArron.h"

// names is kept by reference, so it must outlive the component.
TickAnimation::TickAnimation(const Names& names)
    : joint(RigJoint::hinge(names.joint.node, myRotation)), names_(names) {}

void TickAnimation::start() {
  if (refs_.need(*this, joint.node, joint.nodeField)) myRotation = joint.node->localEulerAngles();
}

void TickAnimation::update() {
  // Read afresh each frame, because the rig sets audioF in its own start.
  AudioSource* pitched = refs_.need(*this, sound, names_.sound) ? sound->audioF : nullptr;
  joint.drive(pitched, refs_, *this);
}

void TickAnimation::lateUpdate() { JointRules::alignPair(cylinder); }

void TickAnimation::step(float direction) { joint.step(direction, refs_, *this); }

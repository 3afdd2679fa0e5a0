#include "vehicle/FrontBucket.h"

#include "platform/Registry.h"
#include "platform/SceneObject.h"
#include "platform/Time.h"
#include "vehicle/RearArron.h"

void FrontBucket::start() {
  if (refs_.present(target, "target", *this)) myRotation = target->localEulerAngles();
}

void FrontBucket::update() {
  AudioSource* sound = refs_.present(soundT, "soundT", *this) ? soundT->audioF : nullptr;
  JointRules::motionSound({KeyFOR, KeyAB, KeyBAK}, [this] { Frontbucketfor(); }, [this] { Frontbucketrea(); },
                          sound);
}

void FrontBucket::lateUpdate() { JointRules::alignPair(Pis1T, Pis2T); }

void FrontBucket::Frontbucketfor() { step(+1); }
void FrontBucket::Frontbucketrea() { step(-1); }

void FrontBucket::step(float direction) {
  if (!refs_.present(target, "target", *this)) return;
  JointRules::clampedJointStep(*target, myRotation, static_cast<int>(myRotAxis), direction, speed, minValue,
                               maxValue, Time::deltaTime());
}

void FrontBucket::describe(ClassBuilder<FrontBucket>& c) {
  c.field("Pis1T", &FrontBucket::Pis1T).field("Pis2T", &FrontBucket::Pis2T)
   .field("KeyFOR", &FrontBucket::KeyFOR).field("KeyAB", &FrontBucket::KeyAB).field("KeyBAK", &FrontBucket::KeyBAK)
   .field("speed", &FrontBucket::speed).field("minValue", &FrontBucket::minValue)
   .field("maxValue", &FrontBucket::maxValue).field("myRotation", &FrontBucket::myRotation)
   .field("target", &FrontBucket::target).field("myRotAxis", &FrontBucket::myRotAxis)
   .field("soundT", &FrontBucket::soundT);
  c.op("Frontbucketfor", &FrontBucket::Frontbucketfor).op("Frontbucketrea", &FrontBucket::Frontbucketrea);
}

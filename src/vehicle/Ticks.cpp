#include "vehicle/Ticks.h"

#include "platform/Registry.h"
#include "platform/SceneObject.h"
#include "platform/Time.h"
#include "vehicle/RearArron.h"

void Ticks::start() {
  if (refs_.present(target_Ticks, "target_Ticks", *this)) myRotation = target_Ticks->localEulerAngles();
}

void Ticks::update() {
  AudioSource* sound = refs_.present(soundR, "soundR", *this) ? soundR->audioF : nullptr;
  JointRules::motionSound({KeyFOR, KeyAB, KeyBAK}, [this] { Ticksup(); }, [this] { Ticksdowen(); }, sound);
}

void Ticks::lateUpdate() { JointRules::alignPair(Piston1A, Piston2A); }

void Ticks::Ticksup() { step(+1); }
void Ticks::Ticksdowen() { step(-1); }

void Ticks::step(float direction) {
  if (!refs_.present(target_Ticks, "target_Ticks", *this)) return;
  JointRules::clampedJointStep(*target_Ticks, myRotation, static_cast<int>(myRotAxis), direction, speed, minValue,
                               maxValue, Time::deltaTime());
}

void Ticks::describe(ClassBuilder<Ticks>& c) {
  c.field("Piston1A", &Ticks::Piston1A).field("Piston2A", &Ticks::Piston2A)
   .field("KeyFOR", &Ticks::KeyFOR).field("KeyAB", &Ticks::KeyAB).field("KeyBAK", &Ticks::KeyBAK)
   .field("speed", &Ticks::speed).field("minValue", &Ticks::minValue).field("maxValue", &Ticks::maxValue)
   .field("myRotation", &Ticks::myRotation).field("target_Ticks", &Ticks::target_Ticks)
   .field("myRotAxis", &Ticks::myRotAxis).field("soundR", &Ticks::soundR);
  c.op("Ticksup", &Ticks::Ticksup).op("Ticksdowen", &Ticks::Ticksdowen);
}

/*
 * Funnels two direct switches and a toggle into one loop over the listed objects. Only onOff
 * changes value, so onIt and offIt do not affect what its next press does.
 */
#include "frontend/SoundOnOff.h"

#include "platform/AudioSource.h"
#include "platform/Registry.h"
#include "platform/SceneObject.h"

void SoundOnOff::onIt() { enableAll(true); }

void SoundOnOff::offIt() { enableAll(false); }

void SoundOnOff::onOff() {
  value = !value;
  enableAll(!value);
}

// An entry without an object or an AudioSource is passed over, and the remaining entries are still
// switched.
void SoundOnOff::enableAll(bool on) {
  for (int i = 0; i < static_cast<int>(obj.size()); ++i) {
    SceneObject* holder = refs_.entry(*this, obj, i, "obj");
    AudioSource* source = holder ? holder->getComponent<AudioSource>() : nullptr;
    if (source)
      source->setEnabled(on);
    else if (holder)
      refs_.missing(*this, "the AudioSource of obj[" + std::to_string(i) + "]");
  }
}

void SoundOnOff::describe(ClassBuilder<SoundOnOff>& c) {
  c.field("obj", &SoundOnOff::obj).field("value", &SoundOnOff::value);
  c.op("onIt", &SoundOnOff::onIt).op("offIt", &SoundOnOff::offIt).op("onOff", &SoundOnOff::onOff);
}

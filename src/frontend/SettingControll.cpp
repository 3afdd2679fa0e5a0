/*
 * Moves three choices between class-wide values, the preferences store and the scene. A start
 * takes the values from the store or, when the record is incomplete, writes the current ones to
 * it. The setters touch the class-wide values alone, and nothing changes in the scene until saveit
 * writes them and calls defaultSetting. Each apply step reads its value back from the store, so
 * calling defaultSetting without saveit first discards a choice that was set but not stored.
 */
#include "frontend/SettingControll.h"

#include "frontend/QualitySetting.h"
#include "frontend/SoundOnOff.h"
#include "platform/Light.h"
#include "platform/Log.h"
#include "platform/PrefsStore.h"
#include "platform/Registry.h"
#include "platform/SceneObject.h"
#include "progress/PrefsKeys.h"

// These are the first-run settings. Being class-wide, they outlive the panel: if the record is
// found incomplete later in the same process, the values held then are written, not these initial
// ones.
int SettingControll::soundI = 1;
int SettingControll::quality = 3;
int SettingControll::control = 1;

namespace {
constexpr int kLow = 0, kMedium = 3, kHigh = 5;
}

// The settings are one record: written in one commit, and read as missing when a kill of an
// older game left "Set" without its values.
void SettingControll::start() {
  // Stays open until start returns, so it also spans the writes made inside saveit.
  PrefsStore::Batch record;
  bool stored = PrefsStore::hasKey(PrefsKeys::Set);
  // The first missing key clears stored, which skips the remaining keys, so at most one line is
  // logged. With "Set" and "Sound" present but "Quality" missing, "Quality" is logged, "Control"
  // is not checked, and all three values are written again.
  for (const char* key : {PrefsKeys::Sound, PrefsKeys::Quality, PrefsKeys::Control}) {
    if (!stored || PrefsStore::hasKey(key)) continue;
    Log::line(std::string("stored settings: \"") + key + "\" is missing: starting from the first-run settings");
    stored = false;
  }
  if (stored) {
    soundI = PrefsStore::getInt(PrefsKeys::Sound);
    quality = PrefsStore::getInt(PrefsKeys::Quality);
    control = PrefsStore::getInt(PrefsKeys::Control);
  } else {
    // The 0 carries no meaning in this class: start tests only whether the key exists.
    PrefsStore::setInt(PrefsKeys::Set, 0);
    PrefsStore::setInt(PrefsKeys::Sound, soundI);
    PrefsStore::setInt(PrefsKeys::Quality, quality);
    PrefsStore::setInt(PrefsKeys::Control, control);
  }
  // Needed on both paths, since this is what applies the values to the scene; after a load it
  // writes back what was just read.
  saveit();
}

void SettingControll::setSoundI(int value) { soundI = value; }

void SettingControll::setquality(int value) { quality = value; }

void SettingControll::setccontrol(int value) { control = value; }

// The three writes must come before defaultSetting, which reads the store and would otherwise put
// the previous choices back into the class-wide values.
void SettingControll::saveit() {
  PrefsStore::Batch record;
  SoundSave(soundI);
  QaulitySave(quality);
  ControlSave(control);
  defaultSetting();
}

// Writes the store but not soundI, which catches up at the next applySound. A saveit before that
// replaces the stored value with the old soundI. The other two Save methods work the same way.
void SettingControll::SoundSave(int value) { PrefsStore::setInt(PrefsKeys::Sound, value); }

void SettingControll::QaulitySave(int value) { PrefsStore::setInt(PrefsKeys::Quality, value); }

void SettingControll::ControlSave(int value) { PrefsStore::setInt(PrefsKeys::Control, value); }

// ---------------------------------------------------------------- applying

void SettingControll::defaultSetting() {
  applySound();
  applyQuality();
  applySteering();
}

// Any nonzero value counts as on. The indicators follow the stored choice even when S is not set.
void SettingControll::applySound() {
  soundI = PrefsStore::getInt(PrefsKeys::Sound);
  const bool on = soundI != 0;
  if (refs_.need(*this, S, "S")) {
    if (on)
      S->onIt();
    else
      S->offIt();
  }
  show(SoundOn, "SoundOn", on);
  show(SoundOff, "SoundOff", !on);
}

// Only 0, 3 and 5 have a block. Any other stored value, such as 4, leaves the platform level, the
// indicators and the lights as they were. The light with shadows is on for high alone, and each
// block switches the other light the opposite way so that the two do not shine together.
void SettingControll::applyQuality() {
  quality = PrefsStore::getInt(PrefsKeys::Quality);
  if (quality == kHigh) {
    setQualityLevel(kHigh);
    show(QualityLow, "QualityLow", false);
    show(Qualitymedium, "Qualitymedium", false);
    show(QualityHigh, "QualityHigh", true);
    showLight(DirectionLightwithshadow, "DirectionLightwithshadow", true);
    showLight(DirectionLightwithoutshadow, "DirectionLightwithoutshadow", false);
  }
  if (quality == kMedium) {
    setQualityLevel(kMedium);
    show(QualityLow, "QualityLow", false);
    show(Qualitymedium, "Qualitymedium", true);
    show(QualityHigh, "QualityHigh", false);
    showLight(DirectionLightwithshadow, "DirectionLightwithshadow", false);
    showLight(DirectionLightwithoutshadow, "DirectionLightwithoutshadow", true);
  }
  if (quality == kLow) {
    show(QualityLow, "QualityLow", true);
    show(Qualitymedium, "Qualitymedium", false);
    show(QualityHigh, "QualityHigh", false);
    setQualityLevel(kLow);
    showLight(DirectionLightwithshadow, "DirectionLightwithshadow", false);
    showLight(DirectionLightwithoutshadow, "DirectionLightwithoutshadow", true);
  }
}

// The wheel and the button pair exclude each other: a stored 0 shows the wheel and hides both
// buttons, a stored 1 does the reverse.
void SettingControll::applySteering() {
  control = PrefsStore::getInt(PrefsKeys::Control);
  const bool buttons = control != 0;
  show(SteeringBtn, "SteeringBtn", !buttons);
  show(Leftbtn, "Leftbtn", buttons);
  show(Rightbtn, "Rightbtn", buttons);
}

// A target that fails the need check is skipped, so the rest of the panel still updates; field
// tells refs_ which reference is concerned.
void SettingControll::show(SceneObject* target, const char* field, bool on) {
  if (refs_.need(*this, target, field)) target->setActive(on);
}

// Switches the whole object that carries the light, so anything else on that object goes on or off
// with it.
void SettingControll::showLight(Light* light, const char* field, bool on) {
  if (refs_.need(*this, light, field)) light->object().setActive(on);
}

// Without Q the platform level stays as it is, while applyQuality still switches the indicators
// and lights.
void SettingControll::setQualityLevel(int level) {
  if (refs_.need(*this, Q, "Q")) Q->changeQuality(level);
}

void SettingControll::describe(ClassBuilder<SettingControll>& c) {
  c.classField("soundI", &SettingControll::soundI)
      .classField("quality", &SettingControll::quality)
      .classField("control", &SettingControll::control)
      .field("S", &SettingControll::S)
      .field("SteeringBtn", &SettingControll::SteeringBtn)
      .field("Leftbtn", &SettingControll::Leftbtn)
      .field("Rightbtn", &SettingControll::Rightbtn)
      .field("Q", &SettingControll::Q)
      .field("SoundOn", &SettingControll::SoundOn)
      .field("SoundOff", &SettingControll::SoundOff)
      .field("QualityLow", &SettingControll::QualityLow)
      .field("Qualitymedium", &SettingControll::Qualitymedium)
      .field("QualityHigh", &SettingControll::QualityHigh)
      .field("DirectionLightwithshadow", &SettingControll::DirectionLightwithshadow)
      .field("DirectionLightwithoutshadow", &SettingControll::DirectionLightwithoutshadow);
  c.op("setSoundI", &SettingControll::setSoundI)
      .op("setquality", &SettingControll::setquality)
      .op("setccontrol", &SettingControll::setccontrol)
      .op("saveit", &SettingControll::saveit)
      .op("defaultSetting", &SettingControll::defaultSetting)
      .op("SoundSave", &SettingControll::SoundSave)
      .op("QaulitySave", &SettingControll::QaulitySave)
      .op("ControlSave", &SettingControll::ControlSave);
}

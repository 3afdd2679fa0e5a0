/*
 * Passes the chosen level on to the platform's quality settings; SettingControll also calls it.
 */
#include "frontend/QualitySetting.h"

#include "platform/App.h"
#include "platform/Registry.h"

void QualitySetting::changeQuality(int i) { QualitySettings::setLevel(i); }

void QualitySetting::describe(ClassBuilder<QualitySetting>& c) {
  c.op("changeQuality", &QualitySetting::changeQuality);
}

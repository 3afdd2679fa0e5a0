/*
 * Both buttons go through one step that reads the stored look speed, moves it and writes it back;
 * the label is then filled from the store again, so no copy of the value is kept here.
 */
#include "frontend/CameraSpeedSetting.h"

#include <cmath>
#include <string>

#include "platform/Registry.h"
#include "platform/Text.h"
#include "vehicle/CameraSensitivity.h"

void CameraSpeedSetting::start() { show(); }

void CameraSpeedSetting::slower() { step(-1); }

void CameraSpeedSetting::faster() { step(+1); }

void CameraSpeedSetting::step(int steps) {
  CameraSensitivity::store(CameraSensitivity::stepped(CameraSensitivity::stored(), steps));
  show();
}

void CameraSpeedSetting::show() {
  const float value = CameraSensitivity::stored();
  // Rounds where a plain cast would truncate: a product of 32.999 shows as 33%, not 32%.
  if (label) label->text = std::to_string(int(std::lround(value * 100.0f))) + "%";
}

void CameraSpeedSetting::describe(ClassBuilder<CameraSpeedSetting>& c) {
  c.field("label", &CameraSpeedSetting::label)
      .op("slower", &CameraSpeedSetting::slower)
      .op("faster", &CameraSpeedSetting::faster);
}

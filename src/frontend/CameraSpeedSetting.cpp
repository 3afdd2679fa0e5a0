#include "frontend/CameraSpeedSetting.h"

#include <cmath>
#include <string>

#include "platform/Registry.h"
#include "platform/Text.h"

void CameraSpeedSetting::start() { show(); }

void CameraSpeedSetting::slower() { step(-1); }

void CameraSpeedSetting::faster() { step(+1); }

void CameraSpeedSetting::step(int steps) {
  CameraSensitivity::store(CameraSensitivity::stepped(sensitivity_.read(), steps));
  show();
}

void CameraSpeedSetting::show() {
  const float value = sensitivity_.read();
  if (label) label->text = std::to_string(int(std::lround(value * 100.0f))) + "%";
}

void CameraSpeedSetting::describe(ClassBuilder<CameraSpeedSetting>& c) {
  c.field("label", &CameraSpeedSetting::label)
      .op("slower", &CameraSpeedSetting::slower)
      .op("faster", &CameraSpeedSetting::faster);
}

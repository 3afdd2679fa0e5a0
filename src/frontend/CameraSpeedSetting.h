#pragma once
// The "camera speed" row of a settings panel: slower and faster buttons step the stored look
// speed (CameraSensitivity) by a tenth, and the label shows it as a percentage of the full
// speed. The orbit camera reads the store every frame, so a change applies at once.
//
// Scene: on the settings row; its buttons call slower and faster.

#include "platform/Component.h"

class Text;
template <class T>
class ClassBuilder;

class CameraSpeedSetting : public Component {
 public:
  Text* label = nullptr;  // shows "33%"

  // Shows the stored speed.
  void start() override;
  // One step down or up, stored and shown.
  void slower();
  void faster();

  static void describe(ClassBuilder<CameraSpeedSetting>& c);

 private:
  void step(int steps);
  void show();
};

#pragma once
// The HUD's word for what the gamepad's sticks do under a twin-stick arm layout: digging or
// driving. Blank under the Keys layout.
//
// Scene: on the HUD label it writes.

#include "platform/Component.h"
#include "platform/SceneRefs.h"

class RearArron;
class Text;
template <class T>
class ClassBuilder;

class PadModeIndicator : public Component {
 public:
  RearArron* rig = nullptr;  // whose mode is shown
  Text* label = nullptr;

  static constexpr const char* Digging = "STICKS: DIGGING  (Y: drive)";
  static constexpr const char* Driving = "STICKS: DRIVING  (Y: dig)";

  // After the rig's update, so a toggle shows in its frame.
  void lateUpdate() override;

  static void describe(ClassBuilder<PadModeIndicator>& c);

 private:
  SceneRefs refs_;
};

#pragma once
// The settings panel: sound on or off, graphics quality (0 low, 3 medium, 5 high) and the
// steering input (0 the on-screen wheel, otherwise left and right buttons). Choices are held in
// class-wide values until saveit stores them under "Sound", "Quality" and "Control" and
// applies them to the scene.

#include "platform/Component.h"
#include "platform/SceneRefs.h"

class Light;
class QualitySetting;
class SceneObject;
class SoundOnOff;
template <class T>
class ClassBuilder;

class SettingControll : public Component {
 public:
  static int soundI;   // 0 off, otherwise on
  static int quality;  // 0, 3 or 5
  static int control;  // 0 steering wheel, otherwise buttons

  SoundOnOff* S = nullptr;             // switches the scene's audio sources
  SceneObject* SteeringBtn = nullptr;  // on-screen steering wheel
  SceneObject* Leftbtn = nullptr;
  SceneObject* Rightbtn = nullptr;
  QualitySetting* Q = nullptr;     // sets the platform quality level
  SceneObject* SoundOn = nullptr;  // panel indicators
  SceneObject* SoundOff = nullptr;
  SceneObject* QualityLow = nullptr;
  SceneObject* Qualitymedium = nullptr;
  SceneObject* QualityHigh = nullptr;
  Light* DirectionLightwithshadow = nullptr;  // switched by its object
  Light* DirectionLightwithoutshadow = nullptr;

  // First start writes the defaults ("Set" marks it); later starts load the stored choices.
  // Then saveit.
  void start() override;
  // Buttons: set the class-wide choice only.
  void setSoundI(int value);
  void setquality(int value);
  void setccontrol(int value);
  // Stores the three choices and applies them.
  void saveit();
  // Applies the stored choices to the scene.
  void defaultSetting();
  void SoundSave(int value);    // "Sound"
  void QaulitySave(int value);  // "Quality"
  void ControlSave(int value);  // "Control"

  static void describe(ClassBuilder<SettingControll>& c);

 private:
  void applySound();
  void applyQuality();
  void applySteering();
  void show(SceneObject* target, const char* field, bool on);
  void showLight(Light* light, const char* field, bool on);
  void setQualityLevel(int level);
  SceneRefs refs_;
};

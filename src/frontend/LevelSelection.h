#pragma once
// The menu's level picker: one button per level; levels above the highest unlocked one are
// locked and cannot be pressed. Pressing an unlocked level makes it the current level and goes
// to the loading screen.

#include <vector>

#include "platform/Assets.h"
#include "platform/Component.h"
#include "platform/SceneRefs.h"

class AudioSource;
class Button;
class SceneObject;
template <class T>
class ClassBuilder;

class LevelSelection : public Component {
 public:
  AudioClip BtnClickClip;                 // not read: the click plays through the main menu
  AudioSource* srcBtnClick = nullptr;     // not read
  SceneObject* pleaseWait = nullptr;      // waiting overlay while the next scene loads
  SceneObject* mainMenu = nullptr;        // the main menu panel
  SceneObject* levelSelection = nullptr;  // this picker's panel
  std::vector<Button*> levels;            // entry i is level i + 1; each has a child "lock" with an Image
  Sprite lockSprite;                      // lock picture of every locked level
  bool multipleLocks = false;             // use multipleLockSprite per level instead
  std::vector<Sprite> multipleLockSprite;

  // Time scale 1, overlay off, buttons locked above the highest unlocked level.
  void start() override;
  // Level button: click, busy indicator, overlay, current level, "LoadingScene".
  void btnSelectLevel(int levelNum);
  // Back button: click, main menu on, picker off.
  void btn_back();
  // The click, through the scene's main menu.
  void PlaySound();
  // Starts the platform's busy indicator (large style).
  static void startDialog();

  static void describe(ClassBuilder<LevelSelection>& c);

 private:
  void lock(int index);
  void unlock(int index);
  SceneRefs refs_;
};

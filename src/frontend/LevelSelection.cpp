/*
 * start compares each level button with the unlock count in Preferences and locks or opens it; a
 * later change of the count shows only when start runs again. A pressed level button stores its
 * level in Preferences and then asks for the loading scene, so the choice travels through the
 * preferences and not through the scene call. The click sound is borrowed from the scene's
 * MainMenuUI.
 */
#include "frontend/LevelSelection.h"

#include "flow/Levels.h"
#include "frontend/MainMenuUI.h"
#include "platform/App.h"
#include "platform/AudioSource.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/Registry.h"
#include "platform/SceneManager.h"
#include "platform/SceneObject.h"
#include "platform/Time.h"
#include "progress/Preferences.h"

void LevelSelection::start() {
  // The time scale is global, so this clears a value set before the picker appeared.
  Time::setTimeScale(1.0f);
  if (refs_.need(*this, pleaseWait, "pleaseWait")) pleaseWait->setActive(false);
  for (int i = 0; i < static_cast<int>(levels.size()); ++i) {
    const int unlocked = Preferences::Instance().LevelUnlock();
    // unlocked is a count while i starts at 0: with unlocked = 3, entries 0 to 2 are opened and
    // entry 3, which is level 4, is locked.
    if (i > unlocked - 1)
      lock(i);
    else
      unlock(i);
  }
}

void LevelSelection::lock(int i) {
  Button* button = refs_.entry(*this, levels, i, "levels");
  if (!button) return;
  // Done before the picture is looked up, so a button without a lock image is still locked.
  button->interactable = false;
  // The scene has the lock picture on; only its sprite is chosen here.
  SceneObject* lockObject = button->object().findChild("lock");
  Image* picture = lockObject ? lockObject->getComponent<Image>() : nullptr;
  if (!picture) {
    refs_.missing(*this, "the \"lock\" Image of levels[" + std::to_string(i) + "]");
    return;
  }
  // With multipleLocks on, a level beyond the end of multipleLockSprite keeps the picture it has
  // in the scene.
  if (!multipleLocks)
    picture->sprite = lockSprite;
  else if (refs_.has(*this, multipleLockSprite.size(), i, "multipleLockSprite"))
    picture->sprite = multipleLockSprite[i];
}

void LevelSelection::unlock(int i) {
  Button* button = refs_.entry(*this, levels, i, "levels");
  if (!button) return;
  button->interactable = true;
  if (SceneObject* lockObject = button->object().findChild("lock"))
    lockObject->setActive(false);
  else
    refs_.missing(*this, "the \"lock\" child of levels[" + std::to_string(i) + "]");
}

void LevelSelection::btnSelectLevel(int levelNum) {
  PlaySound();
  startDialog();
  if (refs_.need(*this, pleaseWait, "pleaseWait")) pleaseWait->setActive(true);
  // The number passes through Levels::checked before it is stored, and it is stored before the
  // scene change is requested.
  Preferences::Instance().Level(Levels::checked(*this, levelNum, "btnSelectLevel"));
  SceneManager::loadScene("LoadingScene");
}

void LevelSelection::btn_back() {
  PlaySound();
  if (refs_.need(*this, mainMenu, "mainMenu")) mainMenu->setActive(true);
  if (refs_.need(*this, levelSelection, "levelSelection")) levelSelection->setActive(false);
}

// A missing menu costs only the sound: it is reported, and the calling button handler carries on.
void LevelSelection::PlaySound() {
  if (auto* menu = SceneObject::findObjectOfType<MainMenuUI>())
    menu->PlaySound();
  else
    refs_.report(*this, "no MainMenuUI in the scene to play the click");
}

void LevelSelection::startDialog() {
  App::setBusyIndicatorStyle(App::BusyStyle::Large);
  App::setBusyIndicator(true);
}

void LevelSelection::describe(ClassBuilder<LevelSelection>& c) {
  c.field("BtnClickClip", &LevelSelection::BtnClickClip)
      .field("srcBtnClick", &LevelSelection::srcBtnClick)
      .field("pleaseWait", &LevelSelection::pleaseWait)
      .field("mainMenu", &LevelSelection::mainMenu)
      .field("levelSelection", &LevelSelection::levelSelection)
      .field("levels", &LevelSelection::levels)
      .field("lockSprite", &LevelSelection::lockSprite)
      .field("multipleLocks", &LevelSelection::multipleLocks)
      .field("multipleLockSprite", &LevelSelection::multipleLockSprite);
  c.op("btnSelectLevel", &LevelSelection::btnSelectLevel)
      .op("btn_back", &LevelSelection::btn_back)
      .op("PlaySound", &LevelSelection::PlaySound);
}

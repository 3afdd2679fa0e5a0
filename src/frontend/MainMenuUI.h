#pragma once
// The main menu: play, help, rate, exit with its confirmation, remove ads; every button clicks.

#include "platform/Assets.h"
#include "platform/Component.h"
#include "platform/SceneRefs.h"

class AudioSource;
class SceneObject;
template <class T>
class ClassBuilder;

class MainMenuUI : public Component {
 public:
  AudioClip BtnClickClip;                  // click of every menu button
  AudioSource* srcBtnClick = nullptr;      // created on the menu object at start
  SceneObject* MainMenu = nullptr;         // the main menu panel
  SceneObject* panelLevel = nullptr;       // not read
  SceneObject* exit_Panel = nullptr;       // exit confirmation
  SceneObject* PromotionIcon = nullptr;    // not read
  SceneObject* RemoveAdsButton = nullptr;  // not read
  static bool firstLoad;                   // not read

  // Adds the click emitter; audio un-paused, time scale 1 whatever the game left behind.
  void start() override;
  // Plays the click (also for the level picker).
  void PlaySound();

  // Buttons
  void btn_Play();             // "LoadingScene"
  void btn_help();             // menu off
  void btn_help_Back();        // menu on
  void btn_More_Fun();         // click only
  void btn_rate_Now();         // click only
  void btn_rate_Later();       // menu on
  void btn_Exit();             // exit panel on
  void btn_Exit_Yes();         // quits
  void btn_Exit_No();          // exit panel off, menu on
  void ShowExit();             // ad bridge "Exit"
  void ShowYSandShowBanner();  // ad bridge "ShowYS" only
  void removeads();            // remove-ads flag 1, menu reloaded

  static void describe(ClassBuilder<MainMenuUI>& c);

 private:
  void show(SceneObject* panel, const char* field, bool on);
  SceneRefs refs_;
};

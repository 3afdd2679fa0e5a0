/*
 * Answers the main menu's buttons. Most handlers play the click and then switch a panel, change
 * the scene or quit, while the ad handlers only pass a request name to AdBridge. Panels are
 * switched through one helper, which checks the reference first. PlaySound depends on the audio
 * source that start adds, and LevelSelection uses it for its own clicks as well.
 */
#include "frontend/MainMenuUI.h"

#include "platform/AdBridge.h"
#include "platform/App.h"
#include "platform/AudioSource.h"
#include "platform/Registry.h"
#include "platform/SceneManager.h"
#include "platform/SceneObject.h"
#include "platform/Time.h"
#include "progress/Preferences.h"

// One value for the class, not one per menu object.
bool MainMenuUI::firstLoad = false;

void MainMenuUI::start() {
  // Replaces whatever source the scene had set in srcBtnClick, so settings made on that one do not
  // affect the click.
  srcBtnClick = object().addComponent<AudioSource>();
  // Audio pause and time scale are global, so values set by a paused game are cleared here.
  AudioListener::setPaused(false);
  Time::setTimeScale(1.0f);
}

void MainMenuUI::PlaySound() {
  if (!refs_.need(*this, srcBtnClick, "srcBtnClick")) return;
  // Assigned at each click, so a changed BtnClickClip is heard from the next press on.
  srcBtnClick->clip = BtnClickClip;
  srcBtnClick->play();
}

// field is the name handed to the reference check. When the panel is missing, only the switching
// is skipped, and the handler goes on with its next step.
void MainMenuUI::show(SceneObject* panel, const char* field, bool on) {
  if (refs_.need(*this, panel, field)) panel->setActive(on);
}

void MainMenuUI::btn_Play() {
  PlaySound();
  SceneManager::loadScene("LoadingScene");
}

// Only the main menu is switched here; this handler does not touch a help panel.
void MainMenuUI::btn_help() {
  PlaySound();
  show(MainMenu, "MainMenu", false);
}

void MainMenuUI::btn_help_Back() {
  PlaySound();
  show(MainMenu, "MainMenu", true);
}

void MainMenuUI::btn_More_Fun() { PlaySound(); }

void MainMenuUI::btn_rate_Now() { PlaySound(); }

void MainMenuUI::btn_rate_Later() {
  PlaySound();
  show(MainMenu, "MainMenu", true);
}

void MainMenuUI::btn_Exit() {
  PlaySound();
  show(exit_Panel, "exit_Panel", true);
}

void MainMenuUI::btn_Exit_Yes() {
  PlaySound();
  App::quit();
}

// btn_Exit leaves MainMenu as it is, so switching it on here matters only if something else has
// hidden it.
void MainMenuUI::btn_Exit_No() {
  PlaySound();
  show(exit_Panel, "exit_Panel", false);
  show(MainMenu, "MainMenu", true);
}

void MainMenuUI::ShowExit() { AdBridge::request("Exit"); }

void MainMenuUI::ShowYSandShowBanner() { AdBridge::request("ShowYS"); }

// Stored before the menu is loaded anew, so that objects which read RemoveADS when they are
// created, as LoadingScene does in awake, find the new value.
void MainMenuUI::removeads() {
  Preferences::Instance().RemoveADS(1);
  SceneManager::loadScene("MainMenu");
}

void MainMenuUI::describe(ClassBuilder<MainMenuUI>& c) {
  c.field("BtnClickClip", &MainMenuUI::BtnClickClip)
      .field("srcBtnClick", &MainMenuUI::srcBtnClick)
      .field("MainMenu", &MainMenuUI::MainMenu)
      .field("panelLevel", &MainMenuUI::panelLevel)
      .field("exit_Panel", &MainMenuUI::exit_Panel)
      .field("PromotionIcon", &MainMenuUI::PromotionIcon)
      .field("RemoveAdsButton", &MainMenuUI::RemoveAdsButton)
      .classField("firstLoad", &MainMenuUI::firstLoad);
  c.op("PlaySound", &MainMenuUI::PlaySound)
      .op("btn_Play", &MainMenuUI::btn_Play)
      .op("btn_help", &MainMenuUI::btn_help)
      .op("btn_help_Back", &MainMenuUI::btn_help_Back)
      .op("btn_More_Fun", &MainMenuUI::btn_More_Fun)
      .op("btn_rate_Now", &MainMenuUI::btn_rate_Now)
      .op("btn_rate_Later", &MainMenuUI::btn_rate_Later)
      .op("btn_Exit", &MainMenuUI::btn_Exit)
      .op("btn_Exit_Yes", &MainMenuUI::btn_Exit_Yes)
      .op("btn_Exit_No", &MainMenuUI::btn_Exit_No)
      .op("ShowExit", &MainMenuUI::ShowExit)
      .op("ShowYSandShowBanner", &MainMenuUI::ShowYSandShowBanner)
      .op("removeads", &MainMenuUI::removeads);
}

/*
 * Runs one level from fade-in to its end and moves the player on by storing progress and loading a
 * scene. start() resets the shared state, after which LevelComplete and GameOver compete:
 * whichever comes first sets its flag and shuts out the other. Completion stores the flag, the
 * unlock and the wrap, and the panel buttons then pick the next scene from the stored level. Time
 * scale is global state that pausing, resuming, going to the main menu and starting a level all
 * set. The remaining handlers repaint parts, switch buttons and slide panels.
 */
#include "flow/GameManager.h"

#include "flow/LevelManager.h"
#include "flow/MissionUI.h"
#include "flow/saveposition.h"
#include "platform/AdBridge.h"
#include "platform/App.h"
#include "platform/AudioSource.h"
#include "platform/HudMarker.h"
#include "platform/HudMarkerManager.h"
#include "platform/Image.h"
#include "platform/MeshRenderer.h"
#include "platform/PrefsStore.h"
#include "platform/RectTransform.h"
#include "platform/Registry.h"
#include "platform/SceneManager.h"
#include "platform/SceneObject.h"
#include "platform/Time.h"
#include "platform/Tween.h"
#include "platform/TweenAnimation.h"
#include "progress/Preferences.h"
#include "progress/PrefsKeys.h"

// Both flags are static and outlive the scene's object. start() has to clear non_reapeatLC, or a
// completion in the previous scene would block this one's.
bool GameManager::non_reapeatLC = false;
bool GameManager::completelevelcheck = false;

namespace {
constexpr float kFadeInSeconds = 2.0f;
constexpr float kStarSeconds = 6.0f;
constexpr float kSlideSeconds = 0.2f;
constexpr double kMainMenuDelay = 0.5;
}  // namespace

// ---------------------------------------------------------------- level start

void GameManager::start() {
  // btn_pause leaves the scale at 0, and btn_Next and btn_Replay load a scene without restoring
  // it, so each level start does.
  Time::setTimeScale(1.0f);
  AudioListener::setPaused(false);
  if (!levelManager) levelManager = SceneObject::findObjectOfType<LevelManager>();
  non_reapeatLC = false;
  isOver = false;
  // Markers stay hidden until the completion callback in fadeIn() turns them on again.
  setHud(false);
  fadeIn();
  applyStoredPaint();
}

void GameManager::fadeIn() {
  Image* black = refs_.need(*this, blackscreen, "blackscreen");
  // Without the overlay only the fade goes: the markers still wait its 2 s.
  TweenHandle fade = black ? Tween::alpha(*black, 0.0f, kFadeInSeconds) : Tween::wait(object(), kFadeInSeconds);
  fade.setEase(Ease::Linear).onComplete([this, black] {
    if (black) black->object().setActive(false);
    setHud(true);
  });
}

void GameManager::applyStoredPaint() {
  // Without "idC" no colour has been recorded, and the parts keep the materials they have in the
  // scene.
  if (!PrefsStore::hasKey(PrefsKeys::idC)) return;
  for (size_t i = 0; i < exparts.size(); ++i) {
    const Material* m = paint(PrefsStore::getInt(PrefsKeys::C));
    MeshRenderer* renderer = exparts[i] ? exparts[i]->getComponent<MeshRenderer>() : nullptr;
    if (!renderer) {
      refs_.missing(*this, "the MeshRenderer of exparts[" + std::to_string(i) + "]");
      continue;
    }
    // A stored number outside 1 to 3 has no material and leaves the part as it is; 3 gives
    // exmaterialred.
    if (m) renderer->setMaterial(*m);
  }
}

// The pointer refers to a member of this component, so it must not be kept beyond the component's
// life.
const Material* GameManager::paint(int colour) const {
  switch (colour) {
    case 1:
      return &exmaterialyellow;
    case 2:
      return &exmaterialwhite;
    case 3:
      return &exmaterialred;
    default:
      return nullptr;
  }
}

void GameManager::setHud(bool on) {
  if (HudMarkerManager* hud = refs_.need(*this, HUD, "HUD")) hud->setDrawing(on);
}

// ---------------------------------------------------------------- end of a level

void GameManager::LevelComplete() {
  AdBridge::request("ShowYS");
  AdBridge::request("ShowBanner");
  // Either flag ends the call here, so a level that has failed can't be completed and a completed
  // one isn't recorded twice.
  if (non_reapeatLC || isOver) return;

  // One commit for the completion, the unlock, the wrap and the pose: a kill in between must
  // never leave a level completed without the next one unlocked.
  PrefsStore::Batch record;
  const int level = Preferences::Instance().Level();
  PrefsStore::setInt(PrefsKeys::levelCompleted(level), 1);
  const int unlocked = Preferences::Instance().LevelUnlock();
  // Only finishing the newest level unlocks another: level 3 with 3 unlocked raises it to 4, while
  // replaying 3 with 7 unlocked changes nothing. The limit of 11 keeps the highest value written
  // at 12.
  if (level == unlocked && unlocked <= 11) Preferences::Instance().LevelUnlock(unlocked + 1);
  if (auto* panel = refs_.need(*this, pnLevelComplete, "pnLevelComplete")) panel->setActive(true);
  non_reapeatLC = true;
  // The wrap is stored at once rather than on the next button. completelevelcheck then tells
  // btn_Next that level 1 is already set, or it would advance to 2.
  if (Preferences::Instance().Level() == 12) {
    Preferences::Instance().Level(1);
    completelevelcheck = true;
  }
  saveposition* placement = refs_.need(*this, SP, "SP");
  if (placement) placement->setposition();
  // The reset follows the store so that it has the last word in level 5. The level is read again
  // because the wrap may have changed it from 12 to 1.
  if (placement && Preferences::Instance().Level() == 5) placement->resetposition();
  // A plain test here, unlike setHud(), which asks for HUD through refs_.need.
  if (HUD) HUD->setDrawing(false);
  if (Image* star = refs_.need(*this, levelcompletestar, "levelcompletestar")) {
    // Emptied first so that the tween fills the star from 0.
    star->fillAmount = 0.0f;
    Tween::fillAmount(*star, 1.0f, kStarSeconds).setEase(Ease::Linear);
  }
}

// The method is given by name, so the string must follow any rename of LevelComplete. If GameOver
// comes during the delay, the guard there keeps the late call from completing the level.
void GameManager::latelevelcomplete(float time) { invoke("LevelComplete", time); }

void GameManager::GameOver() {
  AdBridge::request("ShowDie");
  // Mirrors the guard in LevelComplete: a finished level can no longer fail, and a second failure
  // does nothing.
  if (isOver || non_reapeatLC) return;
  isOver = true;
  if (auto* panel = refs_.need(*this, pnGamePlay, "pnGamePlay")) panel->setActive(false);
  if (auto* panel = refs_.need(*this, pnPause, "pnPause")) panel->setActive(false);
  if (auto* panel = refs_.need(*this, pnGameOver, "pnGameOver")) panel->setActive(true);
  if (HUD) HUD->setDrawing(false);
}

// ---------------------------------------------------------------- panel buttons

void GameManager::btn_pause() {
  AdBridge::request("ShowPause");
  setHud(false);
  if (auto* panel = refs_.need(*this, pnGamePlay, "pnGamePlay")) panel->setActive(false);
  if (auto* panel = refs_.need(*this, pnPause, "pnPause")) panel->setActive(true);
  for (int i = 0; i < static_cast<int>(trainsSounds.size()); ++i)
    if (AudioSource* sound = refs_.entry(*this, trainsSounds, i, "trainsSounds")) sound->stop();
  // Waits in game time stand still from here on, a pending latelevelcomplete among them, until the
  // scale is 1 again.
  Time::setTimeScale(0.0f);
}

void GameManager::btn_resume() {
  if (auto* panel = refs_.need(*this, pnGamePlay, "pnGamePlay")) panel->setActive(true);
  if (auto* panel = refs_.need(*this, pnPause, "pnPause")) panel->setActive(false);
  setHud(true);
  Time::setTimeScale(1.0f);
}

void GameManager::btn_Next() {
  AdBridge::request("ShowYS");
  if (completelevelcheck) {
    // The level has already wrapped to 1 and the pose was stored on completion.
    completelevelcheck = false;
  } else {
    // A missing manager counts as 0 levels, so the number below is not advanced and the same level
    // loads again. With twelve entries level 4 becomes 5.
    const int levels =
        refs_.need(*this, levelManager, "levelManager") ? static_cast<int>(levelManager->Levels.size()) : 0;
    // The batch lives only in this block, so it is closed before the scene load below.
    PrefsStore::Batch record;  // the next level and the pose it starts from, together
    const int level = Preferences::Instance().Level();
    if (level < levels) Preferences::Instance().Level(level + 1);
    if (auto* placement = refs_.need(*this, SP, "SP")) placement->setposition();
  }
  SceneManager::loadScene("LoadingScene");
}

void GameManager::btn_Replay() {
  if (auto* placement = refs_.need(*this, SP, "SP")) placement->setposition();
  SceneManager::loadScene("LoadingScene");
}

void GameManager::btn_MainMenu() {
  // Level 1 is already stored by the wrap. A flag left set would make a later btn_Next skip its
  // advance.
  if (completelevelcheck) completelevelcheck = false;
  // loadMainMenu waits in game time, so at the scale of 0 left by a pause its wait would never
  // end.
  Time::setTimeScale(1.0f);
  if (auto* placement = refs_.need(*this, SP, "SP")) placement->setposition();
  startSequence(loadMainMenu());
}

Sequence GameManager::loadMainMenu() {
  co_await Wait::seconds(kMainMenuDelay);
  SceneManager::loadScene("MainMenu");
}

// ---------------------------------------------------------------- control handlers

void GameManager::changematerial(int i) {
  PrefsStore::Batch record;  // "idC" never without its "C"
  // "idC" marks that a colour is on record; applyStoredPaint ignores "C" without it. The first use
  // therefore creates the pair, with colour 1 as its start.
  if (!PrefsStore::hasKey(PrefsKeys::idC)) {
    PrefsStore::setInt(PrefsKeys::idC, 1);
    PrefsStore::setInt(PrefsKeys::C, 1);
  }
  const Material* m = paint(i);
  if (!m) return;
  for (size_t k = 0; k < exparts.size(); ++k) {
    MeshRenderer* renderer = exparts[k] ? exparts[k]->getComponent<MeshRenderer>() : nullptr;
    if (!renderer) {
      refs_.missing(*this, "the MeshRenderer of exparts[" + std::to_string(k) + "]");
      continue;
    }
    renderer->setMaterial(*m);
    // Written only after a part has taken the colour, so if no part has a renderer the earlier
    // number stays. Further parts just write the same value again.
    PrefsStore::setInt(PrefsKeys::C, i);
  }
}

void GameManager::RCCbtnOnOff(bool value) { RCCbtnOnOff(value, static_cast<int>(RCCBtn.size())); }

void GameManager::RCCbtnOnOff(bool value, int limit) {
  if (limit <= 0) return;
  // Asking for 8 of 5 buttons is reported and switches the 5 there are; a limit of 0 or less has
  // already returned without a word.
  if (limit > static_cast<int>(RCCBtn.size())) {
    refs_.report(*this, "RCCbtnOnOff asked for " + std::to_string(limit) + " buttons, RCCBtn has " +
                            std::to_string(RCCBtn.size()) + ": switching those");
    limit = static_cast<int>(RCCBtn.size());
  }
  for (int i = 0; i < limit; ++i) {
    SceneObject* button = refs_.entry(*this, RCCBtn, i, "RCCBtn");
    Image* picture = button ? button->getComponent<Image>() : nullptr;
    // Only the picture is switched; the button object itself stays active. A null entry is left to
    // refs_.entry, and just a button without an Image is reported here.
    if (picture)
      picture->setEnabled(value);
    else if (button)
      refs_.missing(*this, "the Image of RCCBtn[" + std::to_string(i) + "]");
  }
}

// Unlike RCCbtnOnOff, this switches whole objects, not only their pictures.
void GameManager::towercranebtnOnOff(bool value) {
  for (int i = 0; i < static_cast<int>(towercranebtn.size()); ++i)
    if (SceneObject* button = refs_.entry(*this, towercranebtn, i, "towercranebtn")) button->setActive(value);
}

// Each animation flips from its own state, so tyres that differ before the call still differ after
// it.
void GameManager::tyreonoff() {
  for (int i = 0; i < static_cast<int>(Tyre.size()); ++i) {
    SceneObject* tyre = refs_.entry(*this, Tyre, i, "Tyre");
    TweenAnimation* spin = tyre ? tyre->getComponent<TweenAnimation>() : nullptr;
    if (spin)
      spin->togglePause();
    else if (tyre)
      refs_.missing(*this, "the TweenAnimation of Tyre[" + std::to_string(i) + "]");
  }
}

// The target is a fixed position, not an offset, so calling it twice leaves the rectangle in the
// same place.
void GameManager::ABmoveF(RectTransform* RT) {
  AdBridge::request("ShowYS");
  AdBridge::request("ShowBanner");
  if (refs_.need(*this, RT, "ABmoveF's rectangle")) Tween::anchorPosX(*RT, 165.0f, kSlideSeconds);
}

void GameManager::ABmoveB(RectTransform* RT) {
  if (refs_.need(*this, RT, "ABmoveB's rectangle")) Tween::anchorPosX(*RT, -100.0f, kSlideSeconds);
}

void GameManager::ABmoveS(RectTransform* RT) {
  if (refs_.need(*this, RT, "ABmoveS's rectangle")) Tween::anchorPosX(*RT, -250.0f, kSlideSeconds);
}

void GameManager::ExmoveF(RectTransform* /*RT*/) {
  if (refs_.need(*this, ExColorBtn, "ExColorBtn")) Tween::anchorPosX(*ExColorBtn, -280.0f, kSlideSeconds);
}

void GameManager::ExmoveB(RectTransform* /*RT*/) {
  if (refs_.need(*this, ExColorBtn, "ExColorBtn")) Tween::anchorPosX(*ExColorBtn, 200.0f, kSlideSeconds);
}

void GameManager::ontreetrigger(SceneObject* tree) {
  // The level is tested first, so a missing tree matters only in level 2.
  if (Preferences::Instance().Level() != 2) return;
  if (refs_.need(*this, tree, "ontreetrigger's object")) tree->setActive(true);
}

// ---------------------------------------------------------------- registration

void GameManager::describe(ClassBuilder<GameManager>& c) {
  // The strings repeat the member names. The two statics go through classField because they belong
  // to the class, not to an object.
  c.field("pnLevelComplete", &GameManager::pnLevelComplete)
      .field("pnGamePlay", &GameManager::pnGamePlay)
      .field("pnGameOver", &GameManager::pnGameOver)
      .field("pnPause", &GameManager::pnPause)
      .field("nextButton", &GameManager::nextButton)
      .field("pnPleaseWait", &GameManager::pnPleaseWait)
      .field("replybtn", &GameManager::replybtn)
      .field("DropBtn", &GameManager::DropBtn)
      .field("AttachBtn", &GameManager::AttachBtn)
      .field("levelManager", &GameManager::levelManager)
      .field("isCompleted", &GameManager::isCompleted)
      .field("isOver", &GameManager::isOver)
      .field("ParkRenderer", &GameManager::ParkRenderer)
      .field("blackscreen", &GameManager::blackscreen)
      .field("MUI", &GameManager::MUI)
      .field("MUIbtn", &GameManager::MUIbtn)
      .field("RCCBtn", &GameManager::RCCBtn)
      .field("towercranebtn", &GameManager::towercranebtn)
      .field("Tyre", &GameManager::Tyre)
      .field("DropFilledImage", &GameManager::DropFilledImage)
      .field("AttachFilledImage", &GameManager::AttachFilledImage)
      .classField("non_reapeatLC", &GameManager::non_reapeatLC)
      .field("hangedBridge", &GameManager::hangedBridge)
      .field("trainsSounds", &GameManager::trainsSounds)
      .field("obj", &GameManager::obj)
      .field("HUD", &GameManager::HUD)
      .field("level2scene2", &GameManager::level2scene2)
      .field("gameoverstar", &GameManager::gameoverstar)
      .field("pausestar", &GameManager::pausestar)
      .field("levelcompletestar", &GameManager::levelcompletestar)
      .field("HM", &GameManager::HM)
      .field("instruction", &GameManager::instruction)
      .field("SP", &GameManager::SP)
      .field("FillBar", &GameManager::FillBar)
      .field("ExColorBtn", &GameManager::ExColorBtn)
      .field("exparts", &GameManager::exparts)
      .field("exmaterialyellow", &GameManager::exmaterialyellow)
      .field("exmaterialwhite", &GameManager::exmaterialwhite)
      .field("exmaterialred", &GameManager::exmaterialred)
      .field("AC", &GameManager::AC)
      .field("wallbreak", &GameManager::wallbreak)
      .classField("completelevelcheck", &GameManager::completelevelcheck);
  // RCCbtnOnOff is overloaded, so each cast picks one version; both are entered under the same
  // name.
  c.op("LevelComplete", &GameManager::LevelComplete)
      .op("latelevelcomplete", &GameManager::latelevelcomplete)
      .op("GameOver", &GameManager::GameOver)
      .op("btn_pause", &GameManager::btn_pause)
      .op("btn_resume", &GameManager::btn_resume)
      .op("btn_Next", &GameManager::btn_Next)
      .op("btn_Replay", &GameManager::btn_Replay)
      .op("btn_MainMenu", &GameManager::btn_MainMenu)
      .op("changematerial", &GameManager::changematerial)
      .op("RCCbtnOnOff", static_cast<void (GameManager::*)(bool)>(&GameManager::RCCbtnOnOff))
      .op("RCCbtnOnOff", static_cast<void (GameManager::*)(bool, int)>(&GameManager::RCCbtnOnOff))
      .op("towercranebtnOnOff", &GameManager::towercranebtnOnOff)
      .op("tyreonoff", &GameManager::tyreonoff)
      .op("ABmoveF", &GameManager::ABmoveF)
      .op("ABmoveB", &GameManager::ABmoveB)
      .op("ABmoveS", &GameManager::ABmoveS)
      .op("ExmoveF", &GameManager::ExmoveF)
      .op("ExmoveB", &GameManager::ExmoveB)
      .op("ontreetrigger", &GameManager::ontreetrigger);
}

/*
 * Two paths run side by side and meet in fixedUpdate: the timed bar sets allow1 when its tween
 * ends, and _Loading polls the background load and sets allow2 once it reaches 0.9. With both set,
 * onblackscreen brings up the continue button, whose press reaches activation and lets the held
 * scene in. A load that reports an error leads back to the main menu instead.
 */
#include "frontend/LoadingScene.h"

#include "platform/Log.h"

#include "platform/AdBridge.h"
#include "platform/Image.h"
#include "platform/Registry.h"
#include "platform/SceneManager.h"
#include "platform/SceneObject.h"
#include "platform/Time.h"
#include "platform/Tween.h"
#include "progress/Preferences.h"

namespace {
constexpr float kBarSeconds = 9.0f;
constexpr float kWaitingForActivation = 0.9f;  // background loads stop here until allowed
}  // namespace

void LoadingScene::awake() {
  if (Preferences::Instance().RemoveADS() != 0 && id != 1)
    if (refs_.need(*this, NativeAdance, "NativeAdance")) NativeAdance->setActive(false);
}

void LoadingScene::start() {
  allow1 = false;
  allow2 = false;
  Time::setTimeScale(1.0f);
  ::Image* bar = refs_.need(*this, fill, "fill");
  // The zero-length tween empties the bar, and its completion starts the load. The second tween
  // then fills the bar at an even pace.
  fillBar(bar, 0.0f, 0.0f).onComplete([this] { startLoad(); });
  fillBar(bar, 1.0f, kBarSeconds).setEase(Ease::Linear).onComplete([this] { allow1 = true; });
}

TweenHandle LoadingScene::fillBar(::Image* bar, float to, float seconds) {
  // Without the bar only its picture goes: continue still waits the 9 s.
  return bar ? Tween::fillAmount(*bar, to, seconds) : Tween::wait(object(), seconds);
}

void LoadingScene::startLoad() {
  async = SceneManager::loadSceneAsync(level);
  // Held back as soon as the load is requested, so that a quick load cannot change the scene
  // before continue is pressed.
  async->allowActivation(false);
  _Loading();
}

void LoadingScene::_Loading() {
  if (!async) return;
  if (!async->error().empty()) {
    backToMenu();
    return;
  }
  const float progress = async->progress();
  // Without the progress picture the polling goes on by itself, so allow2 is still set and the
  // screen can be left.
  if (!refs_.need(*this, Image, "Image")) {
    if (progress >= kWaitingForActivation)
      allow2 = true;
    else
      invoke("_Loading", 0.0);
    return;
  }
  // A held load stops at 0.9, so that value is drawn as a full bar, while 0.45 is drawn as 0.45.
  if (progress >= kWaitingForActivation) {
    Tween::fillAmount(*Image, 1.0f, 0.0f).onComplete([this] { allow2 = true; });
  } else {
    // Each round schedules the next one and returns, so frames go on while the load runs.
    Tween::fillAmount(*Image, progress, 0.0f).onComplete([this] { invoke("_Loading", 0.0); });
  }
}

// A game scene that cannot be loaded must not leave the player on this screen.
void LoadingScene::backToMenu() {
  // _Loading and fixedUpdate can both find the same error, and fixedUpdate finds it again at each
  // step until the scene changes. The flag lets only the first call log and load the menu.
  if (leaving_) return;
  leaving_ = true;
  Log::line("LoadingScene: the scene \"" + level + "\" cannot be loaded (" + async->error() +
            "); back to the main menu");
  SceneManager::loadScene("MainMenu");
}

void LoadingScene::fixedUpdate() {
  // A load that failed when it was let in (a broken scene file) reports it here.
  if (async && !async->error().empty()) {
    backToMenu();
    return;
  }
  if (!allow1 || !allow2) return;
  // Cleared so that the following physics steps do not invoke onblackscreen again.
  allow1 = false;
  allow2 = false;
  invoke("onblackscreen", 0.0);
}

void LoadingScene::onblackscreen() {
  if (refs_.need(*this, blackImage, "blackImage")) blackImage->object().setActive(true);
  if (refs_.need(*this, Button1, "Button1")) Button1->setActive(true);
  if (refs_.need(*this, inme1, "inme1")) inme1->setActive(true);
}

void LoadingScene::activation() {
  if (async) async->allowActivation(true);
  AdBridge::request("ShowBanner");
  AdBridge::request("ShowYS");
}

void LoadingScene::describe(ClassBuilder<LoadingScene>& c) {
  // The scene field is named "start", a name the method start already takes in C++, so its member
  // is startFlag.
  c.field("Button1", &LoadingScene::Button1)
      .field("inme1", &LoadingScene::inme1)
      .field("Image", &LoadingScene::Image)
      .field("fill", &LoadingScene::fill)
      .field("blackImage", &LoadingScene::blackImage)
      .field("NativeAdance", &LoadingScene::NativeAdance)
      .field("start", &LoadingScene::startFlag)
      .field("level", &LoadingScene::level)
      .field("n", &LoadingScene::n)
      .field("value", &LoadingScene::value)
      .field("id", &LoadingScene::id)
      .field("allow1", &LoadingScene::allow1)
      .field("allow2", &LoadingScene::allow2);
  // "_Loading" and "onblackscreen" are also passed to invoke as text, so a rename has to change
  // both places.
  c.op("_Loading", &LoadingScene::_Loading)
      .op("onblackscreen", &LoadingScene::onblackscreen)
      .op("activation", &LoadingScene::activation);
}

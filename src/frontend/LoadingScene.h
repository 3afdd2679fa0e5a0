#pragma once
// The loading screen: loads the game scene in the background with activation held back,
// beside a fixed 9 s bar, and offers the continue button once both are done; the game scene
// becomes active when the player taps it.

#include <memory>
#include <string>

#include "platform/Component.h"
#include "platform/SceneRefs.h"
#include "platform/Tween.h"

class AsyncLoad;
class Image;
class SceneObject;
template <class T>
class ClassBuilder;

class LoadingScene : public Component {
 public:
  SceneObject* Button1 = nullptr;       // continue button, on when loading is done
  SceneObject* inme1 = nullptr;         // switched on with it
  ::Image* Image = nullptr;             // bar of the real load progress
  ::Image* fill = nullptr;              // bar filled over a fixed 9 s
  std::shared_ptr<AsyncLoad> async;     // the running background load
  ::Image* blackImage = nullptr;        // overlay, on when loading is done
  SceneObject* NativeAdance = nullptr;  // ad placeholder
  bool startFlag = false;               // scene field "start"; not read
  std::string level;                    // the scene to load (the game scene)
  float n = 0.0f;                       // not read
  int value = 0;                        // not read
  int id = 1;                           // screen variant: the placeholder hides only when not 1
  bool allow1 = false;                  // the 9 s bar is full
  bool allow2 = false;                  // the load waits for activation

  // Creation: hides the ad placeholder when ads are removed and id is not 1.
  void awake() override;
  // Starts the bar and the background load.
  void start() override;
  // Physics step: offers continue once both flags are set.
  void fixedUpdate() override;
  void backToMenu();
  // Follows the load progress about once per frame until it reaches 0.9.
  void _Loading();
  // Shows the overlay, the continue button and its companion.
  void onblackscreen();
  // Continue button: lets the game scene activate, then asks for the banner and native ads.
  void activation();

  static void describe(ClassBuilder<LoadingScene>& c);

 private:
  void startLoad();
  // Tweens bar's fill to `to`; without a bar, a tween of nothing that keeps the time.
  TweenHandle fillBar(::Image* bar, float to, float seconds);
  SceneRefs refs_;
  bool leaving_ = false;  // going back to the menu after a failed load
};

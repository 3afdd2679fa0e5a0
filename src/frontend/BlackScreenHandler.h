#pragma once
// A black transition for game-scene event lists: the level controller's overlay fades to black
// over 1 s, `Middle` runs, the screen stays black for `delaytime` s, fades back over 1 s, and
// `after` runs.

#include "platform/Component.h"
#include "platform/EventList.h"
#include "platform/SceneRefs.h"
#include "platform/Tween.h"

class GameManager;
class Image;
template <class T>
class ClassBuilder;

class BlackScreenHandler : public Component {
 public:
  EventList Middle;           // while the screen is fully black
  EventList after;            // when the fade back has finished
  GameManager* gm = nullptr;  // its blackscreen overlay is faded; looked up at start
  float delaytime = 1.0f;     // seconds fully black
  bool allowstart = true;     // run one transition at start
  bool resetblack = false;    // make the overlay transparent before fading in

  // Finds the GameManager; runs one transition when allowstart is set.
  void start() override;
  // One black transition.
  void blackscrren();

  static void describe(ClassBuilder<BlackScreenHandler>& c);

 private:
  void fadeBack(Image* black);
  // The overlay's alpha to `alpha` over 1 s after `delay` s; without an overlay, the time alone.
  TweenHandle fade(Image* black, float alpha, float delay);
  SceneRefs refs_;
};

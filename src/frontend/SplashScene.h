#pragma once
// The splash scene: the large busy indicator runs while the main menu is 3 s away.

#include "platform/Component.h"

template <class T>
class ClassBuilder;

class SplashScene : public Component {
 public:
  // Starts the large busy indicator, then loads "MainMenu" after 3 s of game time.
  void start() override;

  static void describe(ClassBuilder<SplashScene>& c);

 private:
  Sequence loadMainMenu();
};

#pragma once
// Opens the free-play site from the main menu, and goes back.

#include "platform/Component.h"

template <class T> class ClassBuilder;

class SandboxLauncher : public Component {
 public:
  void open();  // loads the scene "Sandbox"
  void menu();  // back to "MainMenu"
  static void describe(ClassBuilder<SandboxLauncher>& c);
};

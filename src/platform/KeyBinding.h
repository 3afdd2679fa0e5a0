#pragma once
// A scene's key binding: while `key` is held (keyboard, gamepad, on-screen button or driver),
// the codes in `alsoHolds` are held too. The vehicle's parts move while an enable key and a
// direction key are both held; a binding lets one key or button press both.

#include <vector>

#include "platform/Component.h"

template <class T>
class ClassBuilder;

class KeyBinding : public Component {
 public:
  int key = 0;                 // key code that triggers the binding
  std::vector<int> alsoHolds;  // key codes held with it

  void onEnable() override;
  void onDisable() override;
  static void describe(ClassBuilder<KeyBinding>& c);

 private:
  int boundKey_ = 0;
  std::vector<int> bound_;
};

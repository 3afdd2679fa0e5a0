#pragma once
// The settings row "ON-SCREEN CONTROLS": auto, always or never (TouchControlsMode), stored at
// once; the chosen option's mark is on.

#include <vector>

#include "platform/Component.h"

class SceneObject;
template <class T>
class ClassBuilder;

class TouchControlsSetting : public Component {
 public:
  std::vector<SceneObject*> marks;  // entry i marks mode i (0 auto, 1 always, 2 never)

  // Loads the stored mode and marks it.
  void start() override;
  // Stores and marks a mode.
  void choose(int mode);

  static void describe(ClassBuilder<TouchControlsSetting>& c);

 private:
  void mark();
};

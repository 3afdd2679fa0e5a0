#pragma once
// Marks the paint colour the machine wears on the paint panel: one mark per colour button,
// the chosen colour's on (yellow until a colour is chosen).

#include <vector>

#include "platform/Component.h"

class SceneObject;
template <class T>
class ClassBuilder;

class PaintMarks : public Component {
 public:
  std::vector<SceneObject*> marks;  // entry i marks colour i + 1 (1 yellow, 2 white, 3 red)

  // Follows the stored colour, so a choice shows at once.
  void update() override;
  // The colour the machine wears: the stored one, else 1.
  static int chosen();

  static void describe(ClassBuilder<PaintMarks>& c);
};

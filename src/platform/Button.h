#pragma once
// A UI button: clicking it invokes onClick while interactable.

#include "platform/Component.h"
#include "platform/EventList.h"
#include "platform/Math.h"
#include "platform/SceneObject.h"

template <class T>
class ClassBuilder;

class Button : public Component {
 public:
  EventList onClick = {};
  bool interactable = true;

  // A player's click: invokes onClick when interactable and active.
  void click();

  static void describe(ClassBuilder<Button>& c);
};

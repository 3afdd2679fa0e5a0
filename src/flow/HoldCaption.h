#pragma once
// While the game holds the machine for a scripted moment (a dig or unload chain, the tree
// scene), a caption says so with the seconds it has taken, and the busy ring turns, so the
// held controls do not look like a freeze.

#include "platform/Component.h"
#include "platform/SceneRefs.h"

class SceneObject;
class Text;
template <class T>
class ClassBuilder;

class HoldCaption : public Component {
 public:
  SceneObject* vehicle = nullptr;  // held while its Rigidbody has every axis frozen
  SceneObject* caption = nullptr;  // switched on while held
  Text* label = nullptr;           // the caption's text
  float held = 0.0f;               // seconds of the current hold (read only)

  void update() override;
  void onDisable() override;

  static void describe(ClassBuilder<HoldCaption>& c);

 private:
  bool isHeld() const;
  void show(bool on);
  bool ringOn_ = false;  // the busy ring is ours to switch off
  SceneRefs refs_;
};

#pragma once
// A help panel's line of the keys in force, written when the panel is first shown and again
// after a rebinding.
//
// Scene: on the help panel, or on the label itself.

#include "platform/Component.h"
#include "platform/SceneRefs.h"

class Text;
template <class T>
class ClassBuilder;

class ControlsHelp : public Component {
 public:
  Text* keys = nullptr;  // the label that lists the keys

  // Reads the bindings from the save and lists them.
  void start() override;
  // While shown: lists them again after the bindings were saved.
  void update() override;

  static void describe(ClassBuilder<ControlsHelp>& c);

 private:
  void list();
  int listed_ = -1;  // the bindings' generation listed
  SceneRefs refs_;
};

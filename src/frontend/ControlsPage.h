#pragma once
// The settings' controls page: every action with its key and gamepad control, rebinding by
// selecting a row and pressing a key (a key already in use is swapped, and the page says so),
// the default keys, and the gamepad's arm layout and stick curve. Also writes the help panel's
// lines with the keys in force.
//
// Scene: on an always-active object; the rows sit on the controls panel.

#include <vector>

#include "platform/Component.h"
#include "platform/SceneRefs.h"
#include "progress/Bindings.h"

class Text;
template <class T>
class ClassBuilder;

class ControlsPage : public Component {
 public:
  std::vector<Text*> rows;  // one per action, in the actions' order
  Text* status = nullptr;   // what the page is waiting for, or what the last key did
  Text* layout = nullptr;   // the arm layout and stick curve in force
  Text* help = nullptr;     // the help panel's lines (optional)
  int listening = -1;       // the action waiting for a key, or -1

  // Loads the bindings and the layout from the save, puts them in force and shows them.
  void start() override;
  // While listening: the next physical key rebinds the action (Escape cancels).
  void update() override;

  // Waits for a key for that action.
  void select(int action);
  // Restores and stores the default keys.
  void defaults();
  // Stores the gamepad's arm layout (0 keys, 1 ISO, 2 SAE) or stick curve (0 linear, 1 smooth).
  void setLayout(int value);
  void setCurve(int value);

  const Bindings& bindings() const { return bindings_; }
  // Whether the page is waiting for a key or took one this frame (so Esc is not also a close).
  bool takesKeys() const;

  static void describe(ClassBuilder<ControlsPage>& c);

 private:
  void rebind(int code);
  void commit();
  void refresh();
  void show(Text* target, const char* field, const std::string& text);
  std::string helpText() const;
  std::string keys(std::initializer_list<const char*> actions) const;

  Bindings bindings_;
  long keyFrame_ = -1;  // the frame the page last took a key in
  SceneRefs refs_;
};

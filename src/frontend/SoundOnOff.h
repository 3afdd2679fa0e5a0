#pragma once
// Switches the audio sources of a list of objects on or off; the toggle keeps its own state.

#include <vector>

#include "platform/Component.h"
#include "platform/SceneRefs.h"

class SceneObject;
template <class T>
class ClassBuilder;

class SoundOnOff : public Component {
 public:
  std::vector<SceneObject*> obj;  // each carries an AudioSource
  bool value = false;             // true while this toggle has muted the list

  void onIt();   // enables every source
  void offIt();  // disables every source
  void onOff();  // button: first press mutes, second unmutes

  static void describe(ClassBuilder<SoundOnOff>& c);

 private:
  void enableAll(bool on);
  SceneRefs refs_;
};

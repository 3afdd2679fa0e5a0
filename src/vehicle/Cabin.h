#pragma once
// The cab's two doors and two side windows, each on its own key: a press swings the part open
// by its angle about its own up axis, the next press swings it back; the part eases towards
// its target every frame, and a door sound plays at each press.
//
// Scene: on the cab, with an AudioSource on the same object for the door sound.

#include "platform/Assets.h"
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/SceneRefs.h"

class AudioSource;
class SceneObject;
template <class T>
class ClassBuilder;

class Cabin : public Component {
 public:
  SceneObject* Door_Left = nullptr;
  int keyLeftDoor = 0;                  // toggle key
  float angelFB_LeftDoor = 0.0f;        // opening angle, degrees
  float smooth = 0.3f;                  // easing rate of all four parts (fraction smooth * 10 per second)
  Quat tRotationLeft_Door{1, 0, 0, 0};  // target local rotation, set at start
  bool a = true;                        // closed: the next press opens

  SceneObject* Door_Right = nullptr;
  int keyRightDoor = 0;
  float angelFB_RightDoor = 0.0f;
  Quat tRotationRight_Door{1, 0, 0, 0};
  bool b = true;

  SceneObject* Window_Left = nullptr;
  int keyLeftWindow = 0;
  float angelFB_LeftWindow = 0.0f;
  Quat tRotationLeft_Window{1, 0, 0, 0};
  bool c = true;

  SceneObject* Window_Right = nullptr;
  int keyRightWindow = 0;
  float angelFB_RightWindow = 0.0f;
  Quat tRotationRight_Window{1, 0, 0, 0};
  bool d = true;

  AudioSource* sound_Door = nullptr;  // taken from this object at start
  AudioClip doorS;                    // the door sound

  // Targets := the parts' current rotations; takes the sound.
  void start() override;
  // Presses (left door, right door, left window, right window), then easing.
  void update() override;

  static void describe(ClassBuilder<Cabin>& cb);

 private:
  struct Part;
  static const Part kParts[4];
  void press(const Part& part);
  void ease(const Part& part, float fraction);

  SceneRefs refs_;
};

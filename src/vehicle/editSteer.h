#pragma once
// The on-screen steering wheel: a round picture the player grabs and turns. Its picture follows
// the finger up to ±maximumSteeringAngle; it steers full left or full right by which side of
// the centre the finger is on (more than 20 pixels out), straight on release, and springs back
// to centre at wheelReleasedSpeed once let go.
//
// Scene: on any object; UI_Element is the wheel picture (an Image with a RectTransform). The
// steering reaches the wheels only while the controller's allowsteer is off.

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/SceneRefs.h"

class CarControllerEX;
class Image;
class RectTransform;
template <class T>
class ClassBuilder;

class editSteer : public Component {
 public:
  Image* UI_Element = nullptr;          // the wheel picture receiving the pointer events
  RectTransform* rectT = nullptr;       // its rectangle, turned to show wheelAngle; set at start
  Vec2 centerPoint{0.0f};               // the wheel's centre in screen pixels, taken at each press
  float maximumSteeringAngle = 200.0f;  // degrees each way
  float wheelReleasedSpeed = 200.0f;    // degrees per second back to centre
  float wheelAngle = 0.0f;              // degrees, positive clockwise
  float wheelPrevAngle = 0.0f;          // pointer angle at the previous pointer event, degrees
  bool wheelBeingHeld = false;
  CarControllerEX* CC = nullptr;  // receives the steering

  // Finger farther than this from the centre steers; nearer only updates the reference angle.
  static constexpr float DeadZone = 20.0f;  // pixels

  // Takes the rectangle and wires the picture's pointer down, drag and up to the events below.
  void start() override;
  // Springs back when let go, then shows wheelAngle on the picture.
  void update() override;

  // Pointer events at q, screen pixels with the origin bottom left (as the UI reports them).
  void PressEvent(Vec2 q);
  void DragEvent(Vec2 q);
  void ReleaseEvent(Vec2 q);
  // The same, for the pointer event being delivered by the picture's event trigger.
  void PressEvent();
  void DragEvent();
  void ReleaseEvent();

  float GetAngle() const;         // wheelAngle
  float GetClampedValue() const;  // wheelAngle / maximumSteeringAngle, -1...1

  static void describe(ClassBuilder<editSteer>& c);

 private:
  // Unsigned angle in degrees (0...180) between v and the screen's up (0, 1); 0 for a zero vector.
  static float angleFromUp(Vec2 v);
  void sendSteer(float value);
  SceneRefs refs_;
};

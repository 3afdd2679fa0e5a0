/*
 * Turns pointer events on a picture into a wheel angle and a steering command. start wires the
 * events, a press fixes the centre and the reference angle, each drag adds the change since the
 * last event, and release sends zero steering. update then unwinds the angle and draws it. The
 * angle is for show: the controller receives only -1, 0 or +1.
 */
#include "vehicle/editSteer.h"

#include <cmath>

#include "platform/EventTrigger.h"
#include "platform/Image.h"
#include "platform/RectTransform.h"
#include "platform/Registry.h"
#include "platform/SceneObject.h"
#include "platform/Time.h"
#include "vehicle/CarControllerEX.h"

void editSteer::start() {
  // Without the picture no events are wired, so the wheel never reacts.
  if (!refs_.need(*this, UI_Element, "UI_Element")) return;
  SceneObject& picture = UI_Element->object();
  rectT = picture.getComponent<RectTransform>();
  refs_.need(*this, rectT, "rectT");
  EventTrigger* trigger = picture.getComponent<EventTrigger>();
  if (!trigger) trigger = picture.addComponent<EventTrigger>();
  if (!trigger) return;
  // These strings name operations registered in describe and must change with them.
  trigger->pointerDown.add(&object(), "editSteer.PressEvent");
  trigger->drag.add(&object(), "editSteer.DragEvent");
  trigger->pointerUp.add(&object(), "editSteer.ReleaseEvent");
}

void editSteer::update() {
  if (!wheelBeingHeld && wheelAngle != 0.0f) {
    const float s = wheelReleasedSpeed * Time::deltaTime();
    // Stops the spring overshooting zero: at 200 degrees per second a 0.02 s frame gives a step of
    // 4, so 10 becomes 6 but 3 becomes 0.
    if (std::abs(s) > std::abs(wheelAngle))
      wheelAngle = 0.0f;
    else
      wheelAngle += wheelAngle > 0.0f ? -s : s;
  }
  // Negated because a positive z angle turns anticlockwise, while wheelAngle is positive
  // clockwise.
  if (rectT) rectT->object().setLocalEulerAngles(Vec3(0.0f, 0.0f, -wheelAngle));
}

void editSteer::PressEvent(Vec2 q) {
  wheelBeingHeld = true;
  if (rectT) centerPoint = rectT->screenPoint();
  wheelPrevAngle = angleFromUp(q - centerPoint);
}

// The pointer angle grows clockwise on the right half and anticlockwise on the left half, so
// adding on the right and subtracting on the left follows a clockwise finger everywhere.
void editSteer::DragEvent(Vec2 q) {
  const float a = angleFromUp(q - centerPoint);
  if (glm::length(q - centerPoint) > DeadZone) {
    const float diff = a - wheelPrevAngle;
    if (q.x > centerPoint.x) {
      // A clockwise finger going from 30 to 40 degrees on the right adds 10; on the left it goes
      // from 40 to 30, and subtracting -10 also adds 10.
      wheelAngle += diff;
      sendSteer(+1.0f);
    } else {
      wheelAngle -= diff;
      sendSteer(-1.0f);
    }
  }
  wheelAngle = Math::clamp(wheelAngle, -maximumSteeringAngle, maximumSteeringAngle);
  // Updated inside the dead zone too, so the wheel does not jump when the finger leaves it.
  wheelPrevAngle = a;
}

void editSteer::ReleaseEvent(Vec2 q) {
  // Applies the last movement first. That drag may send full steering, so the zero must come after
  // it.
  DragEvent(q);
  wheelBeingHeld = false;
  sendSteer(0.0f);
}

void editSteer::PressEvent() { PressEvent(EventTrigger::current().position); }
void editSteer::DragEvent() { DragEvent(EventTrigger::current().position); }
void editSteer::ReleaseEvent() { ReleaseEvent(EventTrigger::current().position); }

float editSteer::GetAngle() const { return wheelAngle; }
// Needs a nonzero maximum; 100 of 200 degrees gives 0.5.
float editSteer::GetClampedValue() const { return wheelAngle / maximumSteeringAngle; }

float editSteer::angleFromUp(Vec2 v) {
  const float length = glm::length(v);
  if (length < 1e-5f) return 0.0f;
  // Rounding can push the ratio just past 1, where acos would return NaN.
  const float cosine = Math::clamp(v.y / length, -1.0f, 1.0f);
  return glm::degrees(std::acos(cosine));
}

void editSteer::sendSteer(float value) {
  if (refs_.need(*this, CC, "CC")) CC->setsteer(value);
}

void editSteer::describe(ClassBuilder<editSteer>& c) {
  using Event = void (editSteer::*)();
  using PointEvent = void (editSteer::*)(Vec2);
  c.field("UI_Element", &editSteer::UI_Element)
      .field("rectT", &editSteer::rectT)
      .field("centerPoint", &editSteer::centerPoint)
      .field("maximumSteeringAngle", &editSteer::maximumSteeringAngle)
      .field("wheelReleasedSpeed", &editSteer::wheelReleasedSpeed)
      .field("wheelAngle", &editSteer::wheelAngle)
      .field("wheelPrevAngle", &editSteer::wheelPrevAngle)
      .field("wheelBeingHeld", &editSteer::wheelBeingHeld)
      .field("CC", &editSteer::CC);
  // The casts choose between the overloads, which share one operation name.
  c.op("PressEvent", static_cast<Event>(&editSteer::PressEvent))
      .op("PressEvent", static_cast<PointEvent>(&editSteer::PressEvent))
      .op("DragEvent", static_cast<Event>(&editSteer::DragEvent))
      .op("DragEvent", static_cast<PointEvent>(&editSteer::DragEvent))
      .op("ReleaseEvent", static_cast<Event>(&editSteer::ReleaseEvent))
      .op("ReleaseEvent", static_cast<PointEvent>(&editSteer::ReleaseEvent))
      .op("GetAngle", &editSteer::GetAngle)
      .op("GetClampedValue", &editSteer::GetClampedValue);
}

#include "vehicle/Cabin.h"

#include <algorithm>

#include "platform/AudioSource.h"
#include "platform/Input.h"
#include "platform/Registry.h"
#include "platform/SceneObject.h"
#include "platform/Time.h"

// One door or window: its node, key, opening angle, target and closed flag.
struct Cabin::Part {
  SceneObject* Cabin::*node;
  const char* name;
  int Cabin::*key;
  float Cabin::*angle;
  Quat Cabin::*target;
  bool Cabin::*closed;
};

// In the order the presses are handled.
const Cabin::Part Cabin::kParts[4] = {
    {&Cabin::Door_Left, "Door_Left", &Cabin::keyLeftDoor, &Cabin::angelFB_LeftDoor, &Cabin::tRotationLeft_Door,
     &Cabin::a},
    {&Cabin::Door_Right, "Door_Right", &Cabin::keyRightDoor, &Cabin::angelFB_RightDoor, &Cabin::tRotationRight_Door,
     &Cabin::b},
    {&Cabin::Window_Left, "Window_Left", &Cabin::keyLeftWindow, &Cabin::angelFB_LeftWindow,
     &Cabin::tRotationLeft_Window, &Cabin::c},
    {&Cabin::Window_Right, "Window_Right", &Cabin::keyRightWindow, &Cabin::angelFB_RightWindow,
     &Cabin::tRotationRight_Window, &Cabin::d},
};

namespace {
// The easing runs right before left: right door, left door, right window, left window.
constexpr int kEaseOrder[4] = {1, 0, 3, 2};

// Normalised linear interpolation along the shorter way round.
Quat nlerp(Quat from, Quat to, float t) {
  if (glm::dot(from, to) < 0.0f) to = -to;
  return glm::normalize(from * (1.0f - t) + to * t);
}
}  // namespace

void Cabin::start() {
  for (const Part& part : kParts)
    if (SceneObject* node = this->*part.node) this->*part.target = node->localRotation();
  sound_Door = getComponent<AudioSource>();
  refs_.need(*this, sound_Door, "sound_Door");
}

void Cabin::update() {
  for (const Part& part : kParts) press(part);
  const float fraction = std::clamp(smooth * 10.0f * Time::deltaTime(), 0.0f, 1.0f);
  for (int i : kEaseOrder) ease(kParts[i], fraction);
}

// Each press turns the target about the part's own up axis: open by the angle, then back.
void Cabin::press(const Part& part) {
  if (!Input::getKeyDown(this->*part.key)) return;
  bool& closed = this->*part.closed;
  const float degrees = closed ? this->*part.angle : -(this->*part.angle);
  Quat& target = this->*part.target;
  target = target * glm::angleAxis(glm::radians(degrees), Vec3(0, 1, 0));
  closed = !closed;
  if (sound_Door) sound_Door->playOneShot(doorS, 0.7f);
}

void Cabin::ease(const Part& part, float fraction) {
  SceneObject* node = this->*part.node;
  if (!refs_.need(*this, node, part.name)) return;
  node->setLocalRotation(nlerp(node->localRotation(), this->*part.target, fraction));
}

// The target rotations are set at start, not in the scene, and have no scene encoding.
void Cabin::describe(ClassBuilder<Cabin>& cb) {
  cb.field("Door_Left", &Cabin::Door_Left)
      .field("keyLeftDoor", &Cabin::keyLeftDoor)
      .field("angelFB_LeftDoor", &Cabin::angelFB_LeftDoor)
      .field("smooth", &Cabin::smooth)
      .field("a", &Cabin::a)
      .field("Door_Right", &Cabin::Door_Right)
      .field("keyRightDoor", &Cabin::keyRightDoor)
      .field("angelFB_RightDoor", &Cabin::angelFB_RightDoor)
      .field("b", &Cabin::b)
      .field("Window_Left", &Cabin::Window_Left)
      .field("keyLeftWindow", &Cabin::keyLeftWindow)
      .field("angelFB_LeftWindow", &Cabin::angelFB_LeftWindow)
      .field("c", &Cabin::c)
      .field("Window_Right", &Cabin::Window_Right)
      .field("keyRightWindow", &Cabin::keyRightWindow)
      .field("angelFB_RightWindow", &Cabin::angelFB_RightWindow)
      .field("d", &Cabin::d)
      .field("sound_Door", &Cabin::sound_Door)
      .field("doorS", &Cabin::doorS);
}

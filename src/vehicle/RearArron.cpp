#include "vehicle/RearArron.h"

#include "platform/AudioSource.h"
#include "platform/Input.h"
#include "platform/Registry.h"
#include "platform/SceneObject.h"
#include "platform/Time.h"

namespace {

// The keys and the two step operations of one part, in the order the handler runs them.
struct PartControls {
  int RearArron::*forward;
  int RearArron::*enable;
  int RearArron::*back;
  void (RearArron::*up)();
  void (RearArron::*down)();
};

constexpr PartControls kParts[] = {
    {&RearArron::KeyFOR_L, &RearArron::KeyAB_L, &RearArron::KeyBAK_L, &RearArron::RearliftupL,
     &RearArron::RearliftdowenL},
    {&RearArron::KeyFOR_R, &RearArron::KeyAB_R, &RearArron::KeyBAK_R, &RearArron::RearliftupR,
     &RearArron::RearliftdowenR},
    {&RearArron::KeyFOR_Arrow, &RearArron::KeyAB_Arrow, &RearArron::KeyBAK_Arrow, &RearArron::Arrow0up,
     &RearArron::Arrow0dowen},
    {&RearArron::KeyFOR_Arrow1, &RearArron::KeyAB_Arrow1, &RearArron::KeyBAK_Arrow1, &RearArron::Arrow1up,
     &RearArron::Arrow1dowen},
    {&RearArron::KeyFOR_Arrow2, &RearArron::KeyAB_Arrow2, &RearArron::KeyBAK_Arrow2, &RearArron::Arrow2up,
     &RearArron::Arrow2dowen},
    {&RearArron::KeyFOR_Arrow3, &RearArron::KeyAB_Arrow3, &RearArron::KeyBAK_Arrow3, &RearArron::Arrow3up,
     &RearArron::Arrow3dowen},
    {&RearArron::KeyFOR_Arrow4, &RearArron::KeyAB_Arrow4, &RearArron::KeyBAK_Arrow4, &RearArron::Arrow4up,
     &RearArron::Arrow4dowen},
    {&RearArron::KeyFOR_Arrow5, &RearArron::KeyAB_Arrow5, &RearArron::KeyBAK_Arrow5, &RearArron::Arrow5up,
     &RearArron::Arrow5dowen},
};

// The cylinder and linkage pairs, in alignment order.
constexpr std::pair<SceneObject* RearArron::*, SceneObject* RearArron::*> kPairs[] = {
    {&RearArron::Piston1F, &RearArron::Piston2F}, {&RearArron::Piston1G, &RearArron::Piston2G},
    {&RearArron::Piston1B, &RearArron::Piston2B}, {&RearArron::Piston1C, &RearArron::Piston2C},
    {&RearArron::Piston1D, &RearArron::Piston2D}, {&RearArron::Det1D, &RearArron::Det2D},
    {&RearArron::Det1C, &RearArron::Det2C},
};

}  // namespace

void RearArron::start() {
  audioF = getComponent<AudioSource>();
  refs_.present(audioF, "audioF", *this);
  captureJoint(Arrow1, myRotation_Arrow1);
  captureJoint(Arrow2, myRotation_Arrow2);
  captureJoint(Arrow3, myRotation_Arrow3);
  captureJoint(Arrow4, myRotation_Arrow4);
}

void RearArron::captureJoint(SceneObject* node, Vec3& stored) {
  if (node) stored = node->localEulerAngles();
}

void RearArron::update() {
  for (const PartControls& part : kParts) {
    const JointRules::MotionKeys keys{this->*part.forward, this->*part.enable, this->*part.back};
    JointRules::motionSound(keys, [&] { (this->*part.up)(); }, [&] { (this->*part.down)(); }, audioF);
  }
}

void RearArron::lateUpdate() {
  for (const auto& [p, q] : kPairs) JointRules::alignPair(this->*p, this->*q);
}

// ------------------------------------------------------------------------------ the steps

void RearArron::slide(SceneObject* node, const char* field, Vec3 target, float rate) {
  if (refs_.present(node, field, *this)) JointRules::slideStep(*node, target, rate, Time::deltaTime());
}

void RearArron::joint(SceneObject* node, const char* field, Vec3& stored, int axis, float direction,
                      float rate, float minimum, float maximum) {
  if (refs_.present(node, field, *this))
    JointRules::clampedJointStep(*node, stored, axis, direction, rate, minimum, maximum, Time::deltaTime());
}

void RearArron::RearliftupL() { slide(targetA_L, "targetA_L", forwardPos_L, speed); }
void RearArron::RearliftdowenL() { slide(targetA_L, "targetA_L", rearPos_L, speed); }
void RearArron::RearliftupR() { slide(targetB_R, "targetB_R", forwardPos_R, speed); }
void RearArron::RearliftdowenR() { slide(targetB_R, "targetB_R", rearPos_R, speed); }
void RearArron::Arrow0up() { slide(arrow0, "arrow0", forwardPos_Arrow, speedRear_Arron); }
void RearArron::Arrow0dowen() { slide(arrow0, "arrow0", rearPos_Arrow, speedRear_Arron); }

void RearArron::Arrow1up() {
  joint(Arrow1, "Arrow1", myRotation_Arrow1, static_cast<int>(myRotAxis_Arrow1), +1, speedRear_Arrow1,
        minValue_Arrow1, maxValue_Arrow1);
}
void RearArron::Arrow1dowen() {
  joint(Arrow1, "Arrow1", myRotation_Arrow1, static_cast<int>(myRotAxis_Arrow1), -1, speedRear_Arrow1,
        minValue_Arrow1, maxValue_Arrow1);
}
void RearArron::Arrow2up() {
  joint(Arrow2, "Arrow2", myRotation_Arrow2, static_cast<int>(myRotAxis_Arrow2), +1, speedRear_Arrow2,
        minValue_Arrow2, maxValue_Arrow2);
}
void RearArron::Arrow2dowen() {
  joint(Arrow2, "Arrow2", myRotation_Arrow2, static_cast<int>(myRotAxis_Arrow2), -1, speedRear_Arrow2,
        minValue_Arrow2, maxValue_Arrow2);
}
void RearArron::Arrow3up() {
  joint(Arrow3, "Arrow3", myRotation_Arrow3, static_cast<int>(myRotAxis_Arrow3), +1, speedRear_Arrow3,
        minValue_Arrow3, maxValue_Arrow3);
}
void RearArron::Arrow3dowen() {
  joint(Arrow3, "Arrow3", myRotation_Arrow3, static_cast<int>(myRotAxis_Arrow3), -1, speedRear_Arrow3,
        minValue_Arrow3, maxValue_Arrow3);
}
void RearArron::Arrow4up() {
  joint(Arrow4, "Arrow4", myRotation_Arrow4, static_cast<int>(myRotAxis_Arrow4), +1, speedRear_Arrow4,
        minValue_Arrow4, maxValue_Arrow4);
}
void RearArron::Arrow4dowen() {
  joint(Arrow4, "Arrow4", myRotation_Arrow4, static_cast<int>(myRotAxis_Arrow4), -1, speedRear_Arrow4,
        minValue_Arrow4, maxValue_Arrow4);
}

void RearArron::Arrow5up() { slide(arrow5, "arrow5", forwardPos_Arrow5, speedRear_Arron5); }
void RearArron::Arrow5dowen() { slide(arrow5, "arrow5", rearPos_Arrow5, speedRear_Arron5); }

void RearArron::setArrow4Rotation(Vec3 eulerDegrees) {
  myRotation_Arrow4 = eulerDegrees;
  if (refs_.present(Arrow4, "Arrow4", *this)) Arrow4->setLocalEulerAngles(eulerDegrees);
}

void RearArron::storeArrow1Rotation(Vec3 eulerDegrees) { myRotation_Arrow1 = eulerDegrees; }

// ------------------------------------------------------------------------------ registration

void RearArron::describe(ClassBuilder<RearArron>& c) {
  c.field("targetA_L", &RearArron::targetA_L).field("targetB_R", &RearArron::targetB_R)
   .field("speed", &RearArron::speed)
   .field("KeyFOR_L", &RearArron::KeyFOR_L).field("KeyAB_L", &RearArron::KeyAB_L)
   .field("KeyBAK_L", &RearArron::KeyBAK_L)
   .field("forwardPos_L", &RearArron::forwardPos_L).field("rearPos_L", &RearArron::rearPos_L)
   .field("KeyFOR_R", &RearArron::KeyFOR_R).field("KeyAB_R", &RearArron::KeyAB_R)
   .field("KeyBAK_R", &RearArron::KeyBAK_R)
   .field("forwardPos_R", &RearArron::forwardPos_R).field("rearPos_R", &RearArron::rearPos_R)
   .field("arrow0", &RearArron::arrow0)
   .field("KeyFOR_Arrow", &RearArron::KeyFOR_Arrow).field("KeyAB_Arrow", &RearArron::KeyAB_Arrow)
   .field("KeyBAK_Arrow", &RearArron::KeyBAK_Arrow)
   .field("forwardPos_Arrow", &RearArron::forwardPos_Arrow).field("rearPos_Arrow", &RearArron::rearPos_Arrow)
   .field("speedRear_Arron", &RearArron::speedRear_Arron);
  c.field("Arrow1", &RearArron::Arrow1)
   .field("KeyFOR_Arrow1", &RearArron::KeyFOR_Arrow1).field("KeyAB_Arrow1", &RearArron::KeyAB_Arrow1)
   .field("KeyBAK_Arrow1", &RearArron::KeyBAK_Arrow1)
   .field("speedRear_Arrow1", &RearArron::speedRear_Arrow1)
   .field("minValue_Arrow1", &RearArron::minValue_Arrow1).field("maxValue_Arrow1", &RearArron::maxValue_Arrow1)
   .field("myRotation_Arrow1", &RearArron::myRotation_Arrow1).field("myRotAxis_Arrow1", &RearArron::myRotAxis_Arrow1);
  c.field("Arrow2", &RearArron::Arrow2)
   .field("KeyFOR_Arrow2", &RearArron::KeyFOR_Arrow2).field("KeyAB_Arrow2", &RearArron::KeyAB_Arrow2)
   .field("KeyBAK_Arrow2", &RearArron::KeyBAK_Arrow2)
   .field("speedRear_Arrow2", &RearArron::speedRear_Arrow2)
   .field("minValue_Arrow2", &RearArron::minValue_Arrow2).field("maxValue_Arrow2", &RearArron::maxValue_Arrow2)
   .field("myRotation_Arrow2", &RearArron::myRotation_Arrow2).field("myRotAxis_Arrow2", &RearArron::myRotAxis_Arrow2);
  c.field("Arrow3", &RearArron::Arrow3)
   .field("KeyFOR_Arrow3", &RearArron::KeyFOR_Arrow3).field("KeyAB_Arrow3", &RearArron::KeyAB_Arrow3)
   .field("KeyBAK_Arrow3", &RearArron::KeyBAK_Arrow3)
   .field("speedRear_Arrow3", &RearArron::speedRear_Arrow3)
   .field("minValue_Arrow3", &RearArron::minValue_Arrow3).field("maxValue_Arrow3", &RearArron::maxValue_Arrow3)
   .field("myRotation_Arrow3", &RearArron::myRotation_Arrow3).field("myRotAxis_Arrow3", &RearArron::myRotAxis_Arrow3);
  c.field("Arrow4", &RearArron::Arrow4)
   .field("KeyFOR_Arrow4", &RearArron::KeyFOR_Arrow4).field("KeyAB_Arrow4", &RearArron::KeyAB_Arrow4)
   .field("KeyBAK_Arrow4", &RearArron::KeyBAK_Arrow4)
   .field("speedRear_Arrow4", &RearArron::speedRear_Arrow4)
   .field("minValue_Arrow4", &RearArron::minValue_Arrow4).field("maxValue_Arrow4", &RearArron::maxValue_Arrow4)
   .field("myRotation_Arrow4", &RearArron::myRotation_Arrow4).field("myRotAxis_Arrow4", &RearArron::myRotAxis_Arrow4);
  c.field("arrow5", &RearArron::arrow5)
   .field("KeyFOR_Arrow5", &RearArron::KeyFOR_Arrow5).field("KeyAB_Arrow5", &RearArron::KeyAB_Arrow5)
   .field("KeyBAK_Arrow5", &RearArron::KeyBAK_Arrow5)
   .field("forwardPos_Arrow5", &RearArron::forwardPos_Arrow5).field("rearPos_Arrow5", &RearArron::rearPos_Arrow5)
   .field("speedRear_Arron5", &RearArron::speedRear_Arron5);
  c.field("Piston1F", &RearArron::Piston1F).field("Piston2F", &RearArron::Piston2F)
   .field("Piston1G", &RearArron::Piston1G).field("Piston2G", &RearArron::Piston2G)
   .field("Piston1B", &RearArron::Piston1B).field("Piston2B", &RearArron::Piston2B)
   .field("Piston1D", &RearArron::Piston1D).field("Piston2D", &RearArron::Piston2D)
   .field("Piston1C", &RearArron::Piston1C).field("Piston2C", &RearArron::Piston2C)
   .field("Det1D", &RearArron::Det1D).field("Det2D", &RearArron::Det2D)
   .field("Det1C", &RearArron::Det1C).field("Det2C", &RearArron::Det2C)
   .field("audioF", &RearArron::audioF);
  c.op("RearliftupL", &RearArron::RearliftupL).op("RearliftdowenL", &RearArron::RearliftdowenL)
   .op("RearliftupR", &RearArron::RearliftupR).op("RearliftdowenR", &RearArron::RearliftdowenR)
   .op("Arrow0up", &RearArron::Arrow0up).op("Arrow0dowen", &RearArron::Arrow0dowen)
   .op("Arrow1up", &RearArron::Arrow1up).op("Arrow1dowen", &RearArron::Arrow1dowen)
   .op("Arrow2up", &RearArron::Arrow2up).op("Arrow2dowen", &RearArron::Arrow2dowen)
   .op("Arrow3up", &RearArron::Arrow3up).op("Arrow3dowen", &RearArron::Arrow3dowen)
   .op("Arrow4up", &RearArron::Arrow4up).op("Arrow4dowen", &RearArron::Arrow4dowen)
   .op("Arrow5up", &RearArron::Arrow5up).op("Arrow5dowen", &RearArron::Arrow5dowen);
}

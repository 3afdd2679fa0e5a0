/*
 * Turns held keys into stored Euler angles and writes those angles to three jointed parts each
 * frame. update() puts the bounds in order, lets the arm and then the plate change the shared
 * angles, settles the sound pitch and applies the pose last. lateUpdate() then aims the cylinder
 * pairs, so they see the finished pose. The stored angles, not the scene objects, are the source
 * of truth between frames; start() must fill them before the first update().
 */
#include "vehicle/FrontArrow.h"

#include <utility>

#include "platform/AudioSource.h"
#include "platform/Input.h"
#include "platform/Registry.h"
#include "platform/SceneObject.h"
#include "platform/Time.h"
#include "vehicle/JointRules.h"

// Captures the pose set in the scene, so the first applyPose() doesn't turn the parts to zero
// angles. A missing part keeps its stored angles and is skipped later.
void FrontArrow::start() {
  if (refs_.need(*this, arm, "arm")) armRot = arm->localEulerAngles();
  if (refs_.need(*this, plate, "plate")) plateRot = plate->localEulerAngles();
  if (refs_.need(*this, Det, "Det")) DetRot = Det->localEulerAngles();
  audioF = getComponent<AudioSource>();
  refs_.need(*this, audioF, "audioF");
  specialbool = false;
}

void FrontArrow::update() {
  // The stored angles stay frozen meanwhile, so once the flag clears, applyPose() puts the parts
  // back to the pose they had before it was set.
  if (specialbool) return;
  const float dt = Time::deltaTime();
  // Must come before the moves: with a minimum above its maximum, within() would refuse every
  // step.
  orderBounds();
  moveArm(dt);
  movePlate(dt);
  resetPitchOnRelease();
  applyPose();
}

void FrontArrow::lateUpdate() {
  JointRules::alignPair(Pis1T, Pis2T);
  JointRules::alignPair(Pis1J, Pis2J);
  JointRules::alignPair(Pis1H, Pis2H);
  JointRules::alignPair(Pis1K, Pis2K);
  JointRules::alignPair(Pis1C, Pis2C);
}

void FrontArrow::orderBounds() {
  if (minArmAngle > maxArmAngle) std::swap(minArmAngle, maxArmAngle);
  if (minPlateAngle > maxPlateAngle) std::swap(minPlateAngle, maxPlateAngle);
}

// Raising wins; a raise refused at the bound falls through to lowering.
void FrontArrow::moveArm(float dt) {
  const float step = armSpeed * dt;
  const bool enabled = Input::getKey(KeyAB1);
  // The bound is tested on the angle after the step. With a maximum of 45, an angle of 44.8 and a
  // step of 0.5, 45.3 is refused and the arm stays at 44.8.
  if (enabled && Input::getKey(KeyFOR1) && within(armRot.x + step, minArmAngle, maxArmAngle)) {
    armRot.x += step;
    // The opposite step keeps armRot.x + plateRot.x constant: with a step of 0.4, arm 10 and plate
    // 5 become 10.4 and 4.6.
    plateRot.x -= step;
    DetRot.x -= step;
    setPitch(JointRules::MovingPitch);
  } else if (enabled && Input::getKey(KeyBAK1) && within(armRot.x - step, minArmAngle, maxArmAngle)) {
    armRot.x -= step;
    plateRot.x += step;
    DetRot.x += step;
    setPitch(JointRules::MovingPitch);
  }
}

// The plate bounds limit only the plate's own tilting, not the arm's compensation.
void FrontArrow::movePlate(float dt) {
  const float step = plateSpeed * dt;
  const bool enabled = Input::getKey(KeyAB2);
  // Runs after moveArm(), so plateRot.x here already includes this frame's compensation.
  if (enabled && Input::getKey(KeyFOR2) && within(plateRot.x + step, minPlateAngle, maxPlateAngle)) {
    plateRot.x += step;
    setPitch(JointRules::MovingPitch);
  } else if (enabled && Input::getKey(KeyBAK2) && within(plateRot.x - step, minPlateAngle, maxPlateAngle)) {
    plateRot.x -= step;
    setPitch(JointRules::MovingPitch);
  }
}

// Comes after both moves, so a key released in this frame sets the rest pitch even if another
// joint is moving; that joint raises it again on its next step.
void FrontArrow::resetPitchOnRelease() {
  if (Input::getKeyUp(KeyFOR1) || Input::getKeyUp(KeyBAK1) || Input::getKeyUp(KeyFOR2) || Input::getKeyUp(KeyBAK2))
    setPitch(JointRules::RestPitch);
}

void FrontArrow::applyPose() {
  if (arm) arm->setLocalEulerAngles(armRot);
  if (plate) plate->setLocalEulerAngles(plateRot);
  if (Det) Det->setLocalEulerAngles(DetRot);
}

void FrontArrow::setPitch(float pitch) {
  if (audioF) audioF->pitch = pitch;
}

void FrontArrow::describe(ClassBuilder<FrontArrow>& c) {
  c.field("KeyFOR1", &FrontArrow::KeyFOR1)
      .field("KeyAB1", &FrontArrow::KeyAB1)
      .field("KeyBAK1", &FrontArrow::KeyBAK1)
      .field("KeyFOR2", &FrontArrow::KeyFOR2)
      .field("KeyAB2", &FrontArrow::KeyAB2)
      .field("KeyBAK2", &FrontArrow::KeyBAK2)
      .field("Det", &FrontArrow::Det)
      .field("arm", &FrontArrow::arm)
      .field("plate", &FrontArrow::plate)
      .field("armRot", &FrontArrow::armRot)
      .field("plateRot", &FrontArrow::plateRot)
      .field("DetRot", &FrontArrow::DetRot)
      .field("DetSpeed", &FrontArrow::DetSpeed)
      .field("armSpeed", &FrontArrow::armSpeed)
      .field("plateSpeed", &FrontArrow::plateSpeed)
      .field("minArmAngle", &FrontArrow::minArmAngle)
      .field("maxArmAngle", &FrontArrow::maxArmAngle)
      .field("minDetAngle", &FrontArrow::minDetAngle)
      .field("maxDetAngle", &FrontArrow::maxDetAngle)
      .field("minPlateAngle", &FrontArrow::minPlateAngle)
      .field("maxPlateAngle", &FrontArrow::maxPlateAngle)
      .field("Pis1T", &FrontArrow::Pis1T)
      .field("Pis2T", &FrontArrow::Pis2T)
      .field("Pis1J", &FrontArrow::Pis1J)
      .field("Pis2J", &FrontArrow::Pis2J)
      .field("Pis1K", &FrontArrow::Pis1K)
      .field("Pis2K", &FrontArrow::Pis2K)
      .field("Pis1H", &FrontArrow::Pis1H)
      .field("Pis2H", &FrontArrow::Pis2H)
      .field("Pis1C", &FrontArrow::Pis1C)
      .field("Pis2C", &FrontArrow::Pis2C)
      .field("audioF", &FrontArrow::audioF)
      .field("specialbool", &FrontArrow::specialbool);
}

/*
 * Drives a wheeled vehicle from keyboard and pad input. Each fixed step gathers throttle and
 * steering, CarMove() writes them to the wheel colliders as steering angle, motor torque and brake
 * torque, and UpdateWheels() then poses the visible wheels from those colliders. start() has to
 * run first, because it builds the wheels list that the posing walks. CarMove() also leaves the
 * throttle in starSCar, from which the per-frame update eases the engine sound's pitch.
 */
#include "vehicle/CarControllerEX.h"

#include <algorithm>

#include "platform/AudioSource.h"
#include "platform/Input.h"
#include "platform/Registry.h"
#include "platform/Rigidbody.h"
#include "platform/SceneObject.h"
#include "platform/Time.h"
#include "platform/WheelCollider.h"
#include "vehicle/ArmLayout.h"

void CarControllerEX::start() {
  if (refs_.need(*this, audioSourceCar, "audioSourceCar")) {
    audioSourceCar->pitch = startPitch;
    audioSourceCar->play();
  }
  // COM's position is read relative to its parent and handed over without conversion, so COM's
  // place in the hierarchy matters.
  if (refs_.need(*this, rg, "rg") && refs_.need(*this, COM, "COM")) rg->setCenterOfMass(COM->localPosition());

  // A model list shorter than its collider list is a scene error: those wheels get no model.
  wheels.clear();
  for (size_t i = 0; i < WColForward.size(); ++i) {
    SceneObject* model = i < wheelsF.size() ? wheelsF[i] : nullptr;
    refs_.need(*this, model, "wheelsF");
    wheels.push_back(SetupWheels(model, WColForward[i]));
  }
  // Back wheels follow the front ones, so the entry for WColBack[j] is wheels[WColForward.size() +
  // j]. A missing model still takes up an entry, which keeps this order intact.
  for (size_t j = 0; j < WColBack.size(); ++j) {
    SceneObject* model = j < wheelsB.size() ? wheelsB[j] : nullptr;
    refs_.need(*this, model, "wheelsB");
    wheels.push_back(SetupWheels(model, WColBack[j]));
  }
}

// accel is read afresh here, so a value from setAccel() lasts only until the next fixed step.
void CarControllerEX::fixedUpdate() {
  accel = 0.0f;
  accel = Input::getAxis("Vertical");
  // Pad and axis add up, then are limited: 0.7 from the axis and 0.6 from the triggers give 1, not
  // 1.3.
  if (const float pad = ArmLayout::throttle()) accel = std::clamp(accel + pad, -1.0f, 1.0f);
  // With steering disallowed, steer keeps its last value, or the one given by setsteer(), and the
  // wheels stay turned to it.
  if (allowsteer) {
    steer = 0.0f;
    steer = Input::getAxis("Horizontal");
    if (const float pad = ArmLayout::steering()) steer = std::clamp(steer + pad, -1.0f, 1.0f);
  }
  CarMove(accel, steer);
  UpdateWheels();
}

void CarControllerEX::update() { SoundCar(); }

void CarControllerEX::setallowsteer(bool value) { allowsteer = value; }
void CarControllerEX::setAccel(float v) { accel = v; }
void CarControllerEX::setsteer(float v) { steer = v; }
void CarControllerEX::setmaxaccel(int value) { maxAccel = static_cast<float>(value); }

void CarControllerEX::CarMove(float throttle, float steering) {
  for (WheelCollider* w : WColForward)
    if (w) w->steerAngle = steering * maxSteer;

  // Exactly zero throttle holds the machine; the motor torque stays as it was.
  for (WheelCollider* w : WColBack) {
    if (!w) continue;
    if (throttle == 0.0f) {
      w->brakeTorque = braking_on_the_go;
    } else {
      // Releases the hold left by a zero-throttle step, which would otherwise keep working against
      // the motor.
      w->brakeTorque = 0.0f;
      w->motorTorque = throttle * maxAccel;
    }
  }

  // The handbrake replaces the brake torque; the step that sees it let go runs unbraked.
  if (Input::getKey(HandbrakeKey)) {
    // Has to come after the throttle loop, which has just written its own brake torque to the same
    // wheels.
    for (WheelCollider* w : WColBack)
      if (w) w->brakeTorque = maxBrake;
  } else if (Input::getKeyUp(HandbrakeKey)) {
    for (WheelCollider* w : WColBack)
      if (w) {
        w->brakeTorque = 0.0f;
        w->motorTorque = accel * maxAccel;
      }
  }
  // The sound follows the accel field, which equals the throttle argument when fixedUpdate() makes
  // the call.
  starSCar = accel;
}

void CarControllerEX::UpdateWheels() {
  for (WheelData& w : wheels) updateWheel(w);
}

void CarControllerEX::updateWheel(WheelData& w) {
  // An entry lacking its model or collider is skipped, so incomplete wheels do not stop the others
  // from being posed.
  if (!w.wheelTransform || !w.col) return;
  SceneObject& model = *w.wheelTransform;
  Vec3 p = model.localPosition();
  WheelCollider::Hit hit;
  if (w.col->getGroundHit(hit)) {
    // Gap between the wheel's rim and the ground, measured along the vehicle's up axis. With the
    // model's centre 0.7 above the contact point and a radius of 0.5, h is 0.2 and the model drops
    // by that much; a negative h lifts it out of the ground.
    const float h = glm::dot(model.position() - hit.point, object().up()) - wheelRadius;
    p.y -= h;
  } else {
    // Off the ground there is no contact to measure from, so the wheel hangs wheelOffset below its
    // starting height.
    p.y = w.wheelStartPos.y - wheelOffset;
  }
  model.setLocalPosition(p);
  // One rpm is 6 degrees per second: 100 rpm over a 0.02 s step adds 12 degrees. The angle is
  // accumulated in the record and wrapped, so it stays small however far the vehicle drives.
  w.rotation = Math::wrap360(w.rotation + Time::fixedDeltaTime() * w.col->rpm * 360.0f / 60.0f);
  model.setLocalEulerAngles(Vec3(w.rotation, w.col->steerAngle, 90.0f));
}

void CarControllerEX::SoundCar() {
  if (!audioSourceCar) return;
  const float dt = Time::deltaTime();
  float& pitch = audioSourceCar->pitch;
  // Any throttle, forward or reverse, raises the pitch. Each frame closes a share of the remaining
  // gap: at 0.02 s that is 1.6% upwards and 3% downwards, so the engine settles faster than it
  // revs up. The clamp keeps a long frame from overshooting the target.
  if (starSCar != 0.0f)
    pitch = Math::lerp(pitch, maxPitch, std::clamp(dt * 0.8f, 0.0f, 1.0f));
  else
    pitch = Math::lerp(pitch, minPitch, std::clamp(dt * 1.5f, 0.0f, 1.0f));
}

CarControllerEX::WheelData CarControllerEX::SetupWheels(SceneObject* wheel, WheelCollider* col) {
  WheelData w;
  w.wheelTransform = wheel;
  w.col = col;
  // Records the model's resting position, so this must run before updateWheel() first moves the
  // model.
  w.wheelStartPos = wheel ? wheel->localPosition() : Vec3(0.0f);
  w.rotation = 0.0f;
  return w;
}

// The wheels list registered below holds records of this type.
void CarControllerEX::WheelData::describe(RecordBuilder<WheelData>& r) {
  r.field("wheelTransform", &WheelData::wheelTransform)
      .field("col", &WheelData::col)
      .field("wheelStartPos", &WheelData::wheelStartPos)
      .field("rotation", &WheelData::rotation);
}

void CarControllerEX::describe(ClassBuilder<CarControllerEX>& c) {
  c.field("allowsteer", &CarControllerEX::allowsteer)
      .field("accel", &CarControllerEX::accel)
      .field("steer", &CarControllerEX::steer)
      .field("rg", &CarControllerEX::rg)
      .field("WColForward", &CarControllerEX::WColForward)
      .field("WColBack", &CarControllerEX::WColBack)
      .field("wheelsF", &CarControllerEX::wheelsF)
      .field("wheelsB", &CarControllerEX::wheelsB)
      .field("wheelOffset", &CarControllerEX::wheelOffset)
      .field("wheelRadius", &CarControllerEX::wheelRadius)
      .field("maxSteer", &CarControllerEX::maxSteer)
      .field("maxAccel", &CarControllerEX::maxAccel)
      .field("maxBrake", &CarControllerEX::maxBrake)
      .field("braking_on_the_go", &CarControllerEX::braking_on_the_go)
      .field("COM", &CarControllerEX::COM)
      .field("wheels", &CarControllerEX::wheels)
      .field("startPitch", &CarControllerEX::startPitch)
      .field("minPitch", &CarControllerEX::minPitch)
      .field("maxPitch", &CarControllerEX::maxPitch)
      .field("audioSourceCar", &CarControllerEX::audioSourceCar)
      .field("starSCar", &CarControllerEX::starSCar);
  c.op("setallowsteer", &CarControllerEX::setallowsteer)
      .op("setAccel", &CarControllerEX::setAccel)
      .op("setsteer", &CarControllerEX::setsteer)
      .op("setmaxaccel", &CarControllerEX::setmaxaccel)
      .op("CarMove", &CarControllerEX::CarMove)
      .op("UpdateWheels", &CarControllerEX::UpdateWheels)
      .op("SoundCar", &CarControllerEX::SoundCar)
      .op("SetupWheels", &CarControllerEX::SetupWheels);
}

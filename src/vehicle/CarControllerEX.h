#pragma once
// The drive controller on the vehicle body. Every physics step it reads throttle ("Vertical")
// and steering ("Horizontal", or the steering wheel's last value), turns the front wheels,
// drives or brakes the rear wheels and places and spins the visible wheel models; every frame
// it glides the engine sound's pitch between idle and driving. Left Shift is the handbrake.
//
// Zero throttle holds the machine with braking_on_the_go on the rear wheels, so it stands still
// on a slope; any throttle releases it. The vehicle placement drives it as a DriveControl.

#include <vector>

#include "platform/Codec.h"
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/SceneRefs.h"
#include "shared/DriveControl.h"

class AudioSource;
class Rigidbody;
class SceneObject;
class WheelCollider;
template <class T>
class ClassBuilder;

class CarControllerEX : public DriveControl {
 public:
  // One wheel model and its physics wheel.
  struct WheelData {
    SceneObject* wheelTransform = nullptr;  // the model
    WheelCollider* col = nullptr;           // its physics wheel
    Vec3 wheelStartPos{0.0f};               // the model's local position at start
    float rotation = 0.0f;                  // rolling angle, degrees in [0, 360)

    static void describe(RecordBuilder<WheelData>& r);
  };

  bool allowsteer = true;  // true: steer from "Horizontal" each step; false: setsteer's value
  float accel = 0.0f;      // throttle of the current step, -1...1
  float steer = 0.0f;      // -1 full left ... +1 full right
  Rigidbody* rg = nullptr;
  std::vector<WheelCollider*> WColForward;  // steered front wheels
  std::vector<WheelCollider*> WColBack;     // driven and braked rear wheels
  std::vector<SceneObject*> wheelsF;        // front models, index-paired with WColForward
  std::vector<SceneObject*> wheelsB;        // rear models, index-paired with WColBack
  float wheelOffset = 0.1f;                 // units a model hangs below its start height without contact
  float wheelRadius = 0.13f;                // units, sits a model on the ground
  float maxSteer = 30.0f;                   // degrees at full steering
  float maxAccel = 25.0f;                   // motor torque of each rear wheel at full throttle, N·m
  float maxBrake = 50.0f;                   // rear brake torque while the handbrake is held, N·m
  float braking_on_the_go = 980.0f;         // rear brake torque at exactly zero throttle, N·m
  SceneObject* COM = nullptr;               // its local position becomes the body's centre of mass
  std::vector<WheelData> wheels;            // front wheels first; built at start
  float startPitch = 1.0f;                  // engine pitch at start
  float minPitch = 0.0f;                    // idle engine pitch
  float maxPitch = 0.0f;                    // driving engine pitch
  AudioSource* audioSourceCar = nullptr;    // the engine sound (looping)
  float starSCar = 0.0f;                    // throttle of the last drive step; non-zero: pitch climbs

  void start() override;        // engine sound, centre of mass, the wheel list
  void fixedUpdate() override;  // input, CarMove, UpdateWheels
  void update() override;       // SoundCar

  void setallowsteer(bool value);
  void setAccel(float v);  // overwritten from "Vertical" at the next step
  void setsteer(float v);  // used while allowsteer is false
  void setmaxaccel(int value);
  // Steering, drive and brakes on the wheel colliders for throttle accel and steering steer.
  void CarMove(float throttle, float steering) override;
  // Places each model on the ground (or hangs it) and spins it with its collider.
  void UpdateWheels();
  // Glides the engine pitch towards maxPitch (0.8/s) while driving, minPitch (1.5/s) at rest.
  void SoundCar();
  // A wheel entry with the model's current local position and rolling angle 0.
  WheelData SetupWheels(SceneObject* wheel, WheelCollider* col);

  // The handbrake key (left Shift).
  static constexpr int HandbrakeKey = 304;

  static void describe(ClassBuilder<CarControllerEX>& c);

 private:
  void updateWheel(WheelData& w);
  SceneRefs refs_;
};

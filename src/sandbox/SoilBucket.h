#pragma once
// A digging bucket: its cutting edge (edgeA to edgeB, in its object's frame) cuts the
// terrain it sweeps below the surface, and the soil fills the bucket up to `capacity`. Tipped
// so that its floor (back to lip, `floorDir`) points more than `lipAngle` below the horizon
// it cuts nothing and spills its load at the lip: into a SoilBin below the lip, else on the
// ground there. With several fields in a scene the one under the lip is cut, and the soil
// goes back only to the field it came from (elsewhere it stays in the bucket; with the field
// gone, it is gone too). `surface` is scaled along Y with the load, from 0 (empty) to 1 (full).
// On a rear arm, the arm's joints slow down while the ground holds the edge back: by up to
// `drag` of their speed, more in hard and deep ground (0: the speeds are left alone).

#include <array>

#include "platform/Component.h"
#include "platform/Math.h"

template <class T>
class ClassBuilder;
class DeformableTerrain;
class RearArron;
class SceneObject;

class SoilBucket : public Component {
 public:
  Vec3 edgeA = Vec3(-0.4f, -0.72f, 0.5f);
  Vec3 edgeB = Vec3(0.4f, -0.72f, 0.5f);
  Vec3 floorDir = Vec3(0.0f, 0.0f, 1.0f);
  float reach = 0.12f;     // metres the edge sweeps either side
  float capacity = 0.25f;  // m^3
  float lipAngle = 40.0f;  // degrees below the horizon where soil starts to slide out
  float spillRate = 1.0f;  // capacities per second at 20 degrees past the lip angle
  float drag = 0.75f;      // 0...1: the share of the arm's speed hard ground can take
  SceneObject* surface = nullptr;
  float load = 0.0f;      // m^3 (read only)
  float resisted = 0.0f;  // 0...1: how hard the ground held the edge in the last step

  void start() override;
  void fixedUpdate() override;
  void lateUpdate() override;
  // Degrees the floor points below the horizon (negative: the lip is up).
  float tilt() const;
  static void describe(ClassBuilder<SoilBucket>& c);

 private:
  void forgetLostSource();
  DeformableTerrain* fieldUnder(Vec3 point) const;
  Vec3 lip() const;  // the middle of the edge, world
  bool dig(DeformableTerrain& ground, float dt);
  void spill(float dt);
  void slowArm();

  RearArron* arm_ = nullptr;
  DeformableTerrain* source_ = nullptr;  // the field the load came from
  std::array<float, 4> armSpeeds_{};     // boom, stick, bucket, extend as the scene set them
};

#include "sandbox/SoilBucket.h"

#include <algorithm>
#include <cmath>

#include "platform/DeformableTerrain.h"
#include "platform/Registry.h"
#include "platform/SceneObject.h"
#include "platform/Time.h"
#include "sandbox/SoilBin.h"
#include "vehicle/RearArron.h"

namespace {
constexpr RearArron::Part Slowed[] = {RearArron::Joint2, RearArron::Joint3, RearArron::Joint4, RearArron::Arrow5};
}

void SoilBucket::start() {
  arm_ = object().getComponentInParent<RearArron>();
  if (!arm_) return;
  for (size_t k = 0; k < armSpeeds_.size(); ++k) armSpeeds_[k] = arm_->parts[Slowed[k]].speed;
}

// The field under the edge cuts into the bucket, unless the bucket holds another field's soil.
void SoilBucket::fixedUpdate() {
  const float dt = Time::fixedDeltaTime();
  forgetLostSource();
  DeformableTerrain* ground = fieldUnder(lip());
  if (ground && load > 0.0f && ground != source_) ground = nullptr;
  // Tipped past its lip angle the bucket pours, even onto soil heaped up to its lip.
  if (!ground || tilt() > lipAngle || !dig(*ground, dt)) {
    resisted = 0.0f;
    spill(dt);
  }
  slowArm();
}

// A field taken out of the scene takes the soil it counted with it: the bucket is empty again.
void SoilBucket::forgetLostSource() {
  if (!source_) return;
  for (DeformableTerrain* t : SceneObject::findObjectsOfType<DeformableTerrain>(true))
    if (t == source_) return;
  source_ = nullptr;
  load = 0.0f;
}

DeformableTerrain* SoilBucket::fieldUnder(Vec3 point) const {
  for (DeformableTerrain* t : SceneObject::findObjectsOfType<DeformableTerrain>())
    if (t->covers(point)) return t;
  return nullptr;
}

Vec3 SoilBucket::lip() const { return (object().transformPoint(edgeA) + object().transformPoint(edgeB)) * 0.5f; }

void SoilBucket::slowArm() {
  if (!arm_ || !(drag > 0.0f)) return;
  const float keep = 1.0f - std::clamp(drag, 0.0f, 1.0f) * std::clamp(resisted, 0.0f, 1.0f);
  for (size_t k = 0; k < armSpeeds_.size(); ++k) arm_->parts[Slowed[k]].speed = armSpeeds_[k] * keep;
}

bool SoilBucket::dig(DeformableTerrain& ground, float dt) {
  const Vec3 a = object().transformPoint(edgeA), b = object().transformPoint(edgeB);
  const float cut = ground.cut(a, b, reach, dt, std::max(capacity - load, 0.0f), &resisted);
  load += cut;
  if (cut > 0.0f) source_ = &ground;
  // Full, the edge still rests in the ground: the soil it meets stays there.
  const bool inGround = ground.heightAt(a.x, a.z) > a.y || ground.heightAt(b.x, b.z) > b.y;
  return cut > 0.0f || inGround;
}

float SoilBucket::tilt() const {
  const Vec3 dir = object().rotation() * floorDir;
  const float len = glm::length(dir);
  return len > 1e-6f ? glm::degrees(std::asin(std::clamp(-dir.y / len, -1.0f, 1.0f))) : 0.0f;
}

void SoilBucket::spill(float dt) {
  const float past = tilt() - lipAngle;
  if (past <= 0.0f || load <= 0.0f || !source_) return;
  const float amount = std::min(load, spillRate * capacity * dt * std::min(past / 20.0f, 2.0f));
  const Vec3 at = lip();
  for (SoilBin* bin : SceneObject::findObjectsOfType<SoilBin>()) {
    if (!bin->below(at)) continue;
    bin->add(amount);
    source_->dumpedElsewhere(amount);
    load -= amount;
    return;
  }
  // Off its own field the soil stays in the bucket: each field counts what it gave.
  load -= source_->deposit(at, amount);
}

void SoilBucket::lateUpdate() {
  if (!surface) return;
  const float full = capacity > 0.0f ? std::clamp(load / capacity, 0.0f, 1.0f) : 0.0f;
  surface->setActive(full > 0.005f);
  Vec3 s = surface->localScale();
  s.y = std::max(full, 0.01f);
  surface->setLocalScale(s);
}

void SoilBucket::describe(ClassBuilder<SoilBucket>& c) {
  c.field("edgeA", &SoilBucket::edgeA)
      .field("edgeB", &SoilBucket::edgeB)
      .field("floorDir", &SoilBucket::floorDir)
      .field("reach", &SoilBucket::reach)
      .field("capacity", &SoilBucket::capacity)
      .field("lipAngle", &SoilBucket::lipAngle)
      .field("spillRate", &SoilBucket::spillRate)
      .field("drag", &SoilBucket::drag)
      .field("surface", &SoilBucket::surface)
      .field("load", &SoilBucket::load)
      .field("resisted", &SoilBucket::resisted);
  c.op("tilt", &SoilBucket::tilt);
}

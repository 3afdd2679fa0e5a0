/*
 * Turns a scene object into diggable ground, either as one patch with its own height grid or as a
 * group that speaks for the patches among its children. awake() builds the grid and its settler
 * for a patch; a group keeps field_ null, and the methods that need a grid test for that first.
 * World points pass through toLocal() before they reach the grid. Soil goes from cut() into
 * carriedVolume, and from there into dumpedVolume through deposit() or dumpedElsewhere().
 */
#include "platform/DeformableTerrain.h"

#include <algorithm>
#include <cmath>

#include "engine/terrain/Heightfield.h"
#include "engine/terrain/SoilCutter.h"
#include "engine/terrain/SoilSettler.h"
#include "platform/Log.h"
#include "platform/Registry.h"
#include "platform/SceneObject.h"

namespace {
constexpr float MaxSize = 200.0f;
constexpr int MaxSamples = 4'000'000;

// A size from the scene: nothing sensible (not a number, zero or less) is the default.
float bounded(float v, float lo, float hi, float fallback) {
  // The finite test comes first because clamp would let a NaN through.
  return std::isfinite(v) && v > 0.0f ? std::clamp(v, lo, hi) : fallback;
}
}  // namespace

DeformableTerrain::DeformableTerrain() = default;
DeformableTerrain::~DeformableTerrain() = default;

void DeformableTerrain::awake() {
  if (group) return;
  float cell = bounded(cellSize, 0.02f, 1.0f, 0.1f);
  const float sx = bounded(sizeX, cell, MaxSize, 20.0f), sz = bounded(sizeZ, cell, MaxSize, 20.0f);
  if ((sx / cell + 1) * (sz / cell + 1) > MaxSamples) {
    // Spreads the area over MaxSamples cells; the extra 1% makes up for the one sample more than
    // cells on each side. At 200 x 200 m the cell becomes 0.101 m, which gives 1981 x 1981
    // samples, about 3.92 million.
    cell = std::sqrt(sx * sz / MaxSamples) * 1.01f;
    Log::line("DeformableTerrain on " + object().path() + ": too many cells, cell size raised to " +
              std::to_string(cell) + " m");
  }
  // Samples stand at both ends of a row of cells, hence the + 1: 20 m at 0.1 m is 200 cells and
  // 201 samples.
  field_ = std::make_unique<terrain::Heightfield>(int(std::lround(sx / cell)) + 1, int(std::lround(sz / cell)) + 1,
                                                  cell, 0.0f);
  settler_ = std::make_unique<terrain::SoilSettler>(reposeAngle);
}

void DeformableTerrain::fixedUpdate() {
  if (!field_) return;
  // Passed on at each step, so a reposeAngle changed during play takes effect at once.
  settler_->setReposeDegrees(reposeAngle);
  settler_->relax(*field_, std::clamp(settlePasses, 0, 64));
}

// A group's figures are its patches' sums, gathered once every part of the frame has dug.
void DeformableTerrain::lateUpdate() {
  if (!group) return;
  // Starts from zero each frame, as the patches' figures are already running totals.
  dugVolume = carriedVolume = dumpedVolume = 0.0f;
  for (const DeformableTerrain* p : patches()) {
    dugVolume += p->dugVolume;
    carriedVolume += p->carriedVolume;
    dumpedVolume += p->dumpedVolume;
  }
}

std::vector<const DeformableTerrain*> DeformableTerrain::patches() const {
  std::vector<const DeformableTerrain*> found;
  // Looks at direct children only and leaves out nested groups, so heightAt() on a group calls
  // down one level and no further.
  for (int i = 0; i < object().childCount(); ++i)
    if (const auto* t = object().child(i)->getComponent<DeformableTerrain>(); t && !t->group) found.push_back(t);
  return found;
}

Vec3 DeformableTerrain::toLocal(Vec3 world) const {
  const Vec3 d = world - object().position();
  // The conjugate undoes a unit rotation. Scale is not undone, so lengths stay in world metres.
  return glm::conjugate(object().rotation()) * d;
}

float DeformableTerrain::heightAt(float x, float z) const {
  if (group) {
    const DeformableTerrain* nearest = nullptr;
    float best = 0.0f;
    for (const DeformableTerrain* p : patches()) {
      const float d = glm::length(Vec2(x, z) - p->centre());
      // Nearest is judged by the patch's centre, not by whether the patch covers the point.
      if (!nearest || d < best) nearest = p, best = d;
    }
    return nearest ? nearest->heightAt(x, z) : object().position().y;
  }
  if (!field_) return object().position().y;
  const Vec3 p = toLocal(Vec3(x, 0.0f, z));
  return object().position().y + field_->heightAt(p.x, p.z);
}

float DeformableTerrain::cut(Vec3 a, Vec3 b, float reach, float dt, float room, float* refused) {
  // Cleared before the early return, so the caller's variable is set even when there is no field.
  if (refused) *refused = 0.0f;
  if (!field_) return 0.0f;
  terrain::SoilSettings soil{cutRate, resistance, deepening};
  const terrain::CutResult r = terrain::SoilCutter::cut(*field_, {toLocal(a), toLocal(b), reach}, soil, dt, room);
  dugVolume += r.volume;
  carriedVolume += r.volume;
  if (refused) *refused = r.refused;
  return r.volume;
}

float DeformableTerrain::deposit(Vec3 point, float volume) {
  if (!field_ || !(volume > 0.0f)) return 0.0f;
  const Vec3 p = toLocal(point);
  // No more than the carried soil can be dropped: asking for 0.5 with 0.3 carried drops at most
  // 0.3. Only what was really placed leaves carriedVolume.
  const float placed = settler_->drop(*field_, p.x, p.z, std::min(volume, carriedVolume));
  carriedVolume -= placed;
  dumpedVolume += placed;
  return placed;
}

// Books soil out of the bucket without raising this terrain; the clamp keeps carriedVolume from
// going below zero.
void DeformableTerrain::dumpedElsewhere(float volume) {
  if (!(volume > 0.0f)) return;
  volume = std::min(volume, carriedVolume);
  carriedVolume -= volume;
  dumpedVolume += volume;
}

Vec2 DeformableTerrain::centre() const {
  if (!field_) return Vec2(object().position().x, object().position().z);
  const float c = field_->cellSize();
  // The object's position is the grid's corner, sample (0, 0), so the middle lies half the columns
  // and rows of cells away.
  const Vec3 mid = object().transformPoint(Vec3((field_->columns() - 1) * c / 2, 0, (field_->rows() - 1) * c / 2));
  return Vec2(mid.x, mid.z);
}

bool DeformableTerrain::covers(Vec3 point) const {
  if (!field_) return false;
  const Vec3 p = toLocal(point);
  const float c = field_->cellSize();
  // Height is ignored, and points exactly on the border count as covered.
  return p.x >= 0.0f && p.z >= 0.0f && p.x <= (field_->columns() - 1) * c && p.z <= (field_->rows() - 1) * c;
}

float DeformableTerrain::dugFraction(float x0, float z0, float x1, float z1, float depth) const {
  if (!field_) return 0.0f;
  const Vec3 a = toLocal(Vec3(std::min(x0, x1), 0, std::min(z0, z1)));
  const Vec3 b = toLocal(Vec3(std::max(x0, x1), 0, std::max(z0, z1)));
  const float c = field_->cellSize();
  // Rounding inwards keeps only samples within the bounds: from 0.25 to 0.55 m at 0.1 m cells,
  // samples 3 to 5 count. The min and max are taken again because a turned terrain can swap which
  // corner is lower.
  const int i0 = std::max(int(std::ceil(std::min(a.x, b.x) / c)), 0);
  const int i1 = std::min(int(std::floor(std::max(a.x, b.x) / c)), field_->columns() - 1);
  const int j0 = std::max(int(std::ceil(std::min(a.z, b.z) / c)), 0);
  const int j1 = std::min(int(std::floor(std::max(a.z, b.z) / c)), field_->rows() - 1);
  int inside = 0, dug = 0;
  for (int j = j0; j <= j1; ++j)
    for (int i = i0; i <= i1; ++i) {
      ++inside;
      if (field_->original(i, j) - field_->height(i, j) >= depth) ++dug;
    }
  // A rectangle that holds no sample counts as undug instead of dividing by zero.
  return inside ? float(dug) / float(inside) : 0.0f;
}

void DeformableTerrain::describe(ClassBuilder<DeformableTerrain>& c) {
  c.field("sizeX", &DeformableTerrain::sizeX)
      .field("sizeZ", &DeformableTerrain::sizeZ)
      .field("cellSize", &DeformableTerrain::cellSize)
      .field("cutRate", &DeformableTerrain::cutRate)
      .field("resistance", &DeformableTerrain::resistance)
      .field("deepening", &DeformableTerrain::deepening)
      .field("reposeAngle", &DeformableTerrain::reposeAngle)
      .field("settlePasses", &DeformableTerrain::settlePasses)
      .field("group", &DeformableTerrain::group)
      .field("color", &DeformableTerrain::color)
      .field("dugVolume", &DeformableTerrain::dugVolume)
      .field("carriedVolume", &DeformableTerrain::carriedVolume)
      .field("dumpedVolume", &DeformableTerrain::dumpedVolume);
  c.op("heightAt", &DeformableTerrain::heightAt);
}

#pragma once
// Ground that a bucket cuts and soil piles on: a heightfield of `sizeX` x `sizeZ` metres in
// cells of `cellSize`, its corner at the object's origin, growing along +X and +Z (the object
// is turned but never scaled). It is drawn and collided as it is: the renderer re-meshes the
// tiles that changed, the physics reads the heights in place. Loose soil slides until it rests
// at `reposeAngle`, a few passes per fixed step over the part still moving.
//
// The volumes count since the scene started: what buckets cut, what they hold, and what they
// dumped (on this ground or elsewhere, a truck bed). A scene may lay several side by side (one
// patch per dig site); each counts its own soil. A terrain marked `group` has no field of its own:
// it stands for the patches on its children, answering their height and the sum of their soil, so
// a scene with several patches is still asked through one object.

#include <memory>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"

template <class T>
class ClassBuilder;
namespace terrain {
class Heightfield;
class SoilSettler;
}  // namespace terrain

class DeformableTerrain : public Component {
 public:
  float sizeX = 20.0f;  // metres (up to 200)
  float sizeZ = 20.0f;
  float cellSize = 0.1f;                           // metres (0.02 to 1)
  float cutRate = 0.6f;                            // metres per second a sample is cut at the surface of soft ground
  float resistance = 1.0f;                         // soil hardness: 2 cuts half as fast
  float deepening = 1.0f;                          // extra resistance per metre below the original ground
  float reposeAngle = 35.0f;                       // degrees
  int settlePasses = 4;                            // relaxation passes per fixed step
  bool group = false;                              // the patches are the children's terrains
  Color color = Color(0.58f, 0.45f, 0.32f, 1.0f);  // untouched soil; fresh soil is drawn darker
  float dugVolume = 0.0f;                          // m^3 (read only)
  float carriedVolume = 0.0f;
  float dumpedVolume = 0.0f;

  DeformableTerrain();
  ~DeformableTerrain() override;

  // Ground height (world y) below a world point; the field's edge height off the field (for a
  // group: the patch under the point, else the nearest patch's edge).
  float heightAt(float x, float z) const;
  // Cuts what the edge a-b (world) sweeps within `reach` for `dt` seconds, at most `room` m^3;
  // returns the volume cut, and in `refused` the share the edge met but could not cut (0...1).
  float cut(Vec3 a, Vec3 b, float reach, float dt, float room, float* refused = nullptr);
  // Drops loose soil on the ground at a world point; returns what landed (0 off the field).
  float deposit(Vec3 point, float volume);
  // Soil a bucket dumped somewhere else than this ground (a truck bed).
  void dumpedElsewhere(float volume);
  // Middle of the field (world x, z).
  Vec2 centre() const;
  // True when the world point is over the field.
  bool covers(Vec3 point) const;
  // Share (0...1) of the samples in the world rectangle [x0, x1] x [z0, z1] cut `depth`
  // metres or more below the original ground.
  float dugFraction(float x0, float z0, float x1, float z1, float depth) const;

  // For the renderer and the physics: the heights (null before the terrain is awake).
  terrain::Heightfield* field() const { return field_.get(); }

  void awake() override;
  void fixedUpdate() override;
  void lateUpdate() override;
  static void describe(ClassBuilder<DeformableTerrain>& c);

 private:
  Vec3 toLocal(Vec3 world) const;
  std::vector<const DeformableTerrain*> patches() const;

  std::unique_ptr<terrain::Heightfield> field_;
  std::unique_ptr<terrain::SoilSettler> settler_;
};

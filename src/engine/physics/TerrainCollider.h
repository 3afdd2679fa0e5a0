#pragma once
// A deformable terrain in the Bullet world: a static heightfield shape that reads the
// terrain's height array in place (no copy), so cuts and piles are what wheels and bodies
// meet at the next step. Its height bounds are widened, and bodies resting over it woken,
// when the field changes.

#include <cstdint>
#include <memory>

#include "engine/physics/PhysicsTypes.h"

class btCollisionObject;
class btHeightfieldTerrainShape;
namespace terrain {
class Heightfield;
}

namespace physics {

class PhysicsWorld;

class TerrainCollider {
 public:
  // `pose`: the terrain object's frame, where sample (0, 0) stands.
  TerrainCollider(PhysicsWorld& world, const terrain::Heightfield& field, const Pose& pose);
  ~TerrainCollider();
  TerrainCollider(const TerrainCollider&) = delete;
  TerrainCollider& operator=(const TerrainCollider&) = delete;

  // Before a step: follows the object's pose and the field's changes.
  void sync(const Pose& pose);
  const terrain::Heightfield& field() const { return field_; }
  // The bounds the shape was built with (metres, terrain frame).
  float lowBound() const { return low_; }
  float highBound() const { return high_; }

 private:
  void build();
  void place(const Pose& pose);
  void wakeBodiesOver();

  PhysicsWorld& world_;
  const terrain::Heightfield& field_;
  std::unique_ptr<btHeightfieldTerrainShape> shape_;
  std::unique_ptr<btCollisionObject> object_;
  Pose pose_;
  float low_ = 0.0f, high_ = 0.0f;
  std::uint64_t revision_ = 0;
};

}  // namespace physics

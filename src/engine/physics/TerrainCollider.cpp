#include "engine/physics/TerrainCollider.h"

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>

#include "engine/physics/BulletMath.h"
#include "engine/physics/CollisionGroups.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/terrain/Heightfield.h"

namespace physics {

namespace {
// Room above and below the heights, so that most cuts and piles fit the shape as built.
constexpr float BoundsMargin = 1.0f;
}  // namespace

TerrainCollider::TerrainCollider(PhysicsWorld& world, const terrain::Heightfield& field, const Pose& pose)
    : world_(world), field_(field), pose_(pose), revision_(field.revision()) {
  object_ = std::make_unique<btCollisionObject>();
  build();
}

TerrainCollider::~TerrainCollider() { world_.bullet().removeCollisionObject(object_.get()); }

void TerrainCollider::build() {
  if (object_->getBroadphaseHandle()) world_.bullet().removeCollisionObject(object_.get());
  low_ = field_.minHeight() - BoundsMargin;
  high_ = field_.maxHeight() + BoundsMargin;
  // Flipped quad edges: each cell splits from (i, j) to (i+1, j+1), as the mesh draws it.
  shape_ = std::make_unique<btHeightfieldTerrainShape>(field_.columns(), field_.rows(), field_.heights(), low_, high_,
                                                       1, true);
  shape_->setLocalScaling(btVector3(field_.cellSize(), 1.0f, field_.cellSize()));
  object_->setCollisionShape(shape_.get());
  object_->setUserPointer(nullptr);
  object_->setUserIndex(0);  // no collider component: contacts and rays name no collider
  object_->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
  object_->forceActivationState(ISLAND_SLEEPING);
  place(pose_);
  world_.bullet().addCollisionObject(object_.get(), groups::Static, groups::maskOf(groups::Static));
}

void TerrainCollider::place(const Pose& pose) {
  pose_ = pose;
  // Bullet centres the field on its bounds; the terrain has its first sample at its origin.
  const float c = field_.cellSize();
  const Vec3 centre((field_.columns() - 1) * c * 0.5f, (low_ + high_) * 0.5f, (field_.rows() - 1) * c * 0.5f);
  object_->setWorldTransform(toBt(pose * Pose{centre, Quat(1, 0, 0, 0)}));
  if (object_->getBroadphaseHandle()) world_.bullet().updateSingleAabb(object_.get());
}

void TerrainCollider::sync(const Pose& pose) {
  const bool moved = glm::length(pose.position - pose_.position) > 1e-6f ||
                     std::abs(glm::dot(pose.rotation, pose_.rotation)) < 1.0f - 1e-6f;
  if (field_.minHeight() < low_ || field_.maxHeight() > high_) {
    pose_ = pose;
    build();
  } else if (moved) {
    place(pose);
  }
  if (field_.revision() != revision_) {
    revision_ = field_.revision();
    wakeBodiesOver();
  }
}

// A body asleep on the ground would hang in the air over a fresh hole.
void TerrainCollider::wakeBodiesOver() {
  btVector3 lo, hi;
  object_->getCollisionShape()->getAabb(object_->getWorldTransform(), lo, hi);
  btCollisionObjectArray& objects = world_.bullet().getCollisionObjectArray();
  for (int k = 0; k < objects.size(); ++k) {
    btCollisionObject* o = objects[k];
    if (o == object_.get() || o->isStaticOrKinematicObject() || o->isActive()) continue;
    btVector3 a, b;
    o->getCollisionShape()->getAabb(o->getWorldTransform(), a, b);
    if (TestAabbAgainstAabb2(lo, hi, a, b)) o->activate(true);
  }
}

}  // namespace physics

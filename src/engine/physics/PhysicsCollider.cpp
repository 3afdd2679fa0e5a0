/*
 * Turns a shape description and a scale into a Bullet collision shape, and converts between the
 * object's pose and the pose of that shape. build() also works out offset_, the way from the
 * object's origin to the centre Bullet uses. worldPose() and setWorldPose() undo and apply this
 * offset, so callers never see it. Data that cannot form a shape yields an empty one, so shape_ is
 * never null after a build.
 */
#include "engine/physics/PhysicsCollider.h"

#include <algorithm>
#include <cmath>

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>

#include "engine/physics/BulletMath.h"

namespace physics {

namespace {

constexpr float MinExtent = 1e-3f;
constexpr float HullMargin = 0.01f;

// Mirrored scales turn positive and flat sides get a millimetre: (-2, 0, 1) becomes (2, 0.001, 1).
Vec3 positive(Vec3 v) {
  return Vec3(std::max(std::abs(v.x), MinExtent), std::max(std::abs(v.y), MinExtent),
              std::max(std::abs(v.z), MinExtent));
}

// A Bullet sphere cannot be stretched, so it grows with the strongest axis: radius 0.5 under scale
// (1, -3, 2) becomes 1.5.
float largest(Vec3 v) { return std::max({std::abs(v.x), std::abs(v.y), std::abs(v.z)}); }

// The sample count must match the grid, because Bullet reads columns * rows heights straight from
// the array.
bool validHeightfield(const ShapeDesc& d) {
  return d.columns >= 2 && d.rows >= 2 && d.spacing > 0.0f &&
         d.heights.size() == static_cast<std::size_t>(d.columns) * d.rows;
}

// Each index is checked against the points, as build() looks them up without a bounds check.
bool validMesh(const ShapeDesc& d) {
  if (d.indices.size() < 3 || d.indices.size() % 3 != 0) return false;
  return std::all_of(d.indices.begin(), d.indices.end(), [&](std::uint32_t i) { return i < d.points.size(); });
}

}  // namespace

PhysicsCollider::PhysicsCollider(int id, const ShapeDesc& shape, const ColliderSettings& settings)
    : id_(id), desc_(shape), settings_(settings) {
  build();
}

PhysicsCollider::~PhysicsCollider() = default;

void PhysicsCollider::build() {
  const Vec3 s = settings_.scale;
  offset_ = Pose{desc_.center * s, Quat(1, 0, 0, 0)};
  mesh_.reset();
  switch (desc_.kind) {
    case ShapeKind::Box:
      // Bullet takes half extents: a side of 2 under scale 3 is passed as 3.
      shape_ = std::make_unique<btBoxShape>(toBt(positive(desc_.size * s) * 0.5f));
      break;
    case ShapeKind::Sphere:
      shape_ = std::make_unique<btSphereShape>(std::max(desc_.radius * largest(s), MinExtent));
      break;
    case ShapeKind::Cylinder:
      shape_ = std::make_unique<btCylinderShape>(toBt(positive(desc_.size * s) * 0.5f));
      break;
    case ShapeKind::Capsule: {
      const Vec3 e = positive(desc_.size * s);
      // The described height includes the caps, while Bullet wants only the straight part. Size
      // (1, 3, 1) gives radius 0.5 and height 2. Size (2, 1, 2) gives radius 1 and height 0, which
      // is a sphere.
      const float radius = std::max(e.x, e.z) * 0.5f;
      shape_ = std::make_unique<btCapsuleShape>(radius, std::max(e.y - 2.0f * radius, 0.0f));
      break;
    }
    case ShapeKind::ConvexHull: {
      if (desc_.points.empty()) {
        shape_ = std::make_unique<btEmptyShape>();
        break;
      }
      auto hull = std::make_unique<btConvexHullShape>();
      // The false puts off the bounds update, which is then done once after the last point.
      for (const Vec3& p : desc_.points) hull->addPoint(toBt(p * s), false);
      hull->recalcLocalAabb();
      hull->setMargin(HullMargin);
      shape_ = std::move(hull);
      break;
    }
    case ShapeKind::TriangleMesh: {
      if (!validMesh(desc_)) {
        shape_ = std::make_unique<btEmptyShape>();
        break;
      }
      // The Bullet shape reads its triangles from mesh_ without owning it, so the member has to
      // live as long as the shape.
      mesh_ = std::make_unique<btTriangleMesh>();
      for (std::size_t i = 0; i + 2 < desc_.indices.size(); i += 3) {
        mesh_->addTriangle(toBt(desc_.points[desc_.indices[i]] * s), toBt(desc_.points[desc_.indices[i + 1]] * s),
                           toBt(desc_.points[desc_.indices[i + 2]] * s));
      }
      shape_ = std::make_unique<btBvhTriangleMeshShape>(mesh_.get(), true);
      break;
    }
    case ShapeKind::Heightfield: {
      if (!validHeightfield(desc_)) {
        shape_ = std::make_unique<btEmptyShape>();
        break;
      }
      // Bullet does not copy the heights, so desc_.heights must stay in place while the shape
      // lives. A flat field at height 5 gets the range 4.999 to 5, so its bounds are not empty.
      const auto [lo, hi] = std::minmax_element(desc_.heights.begin(), desc_.heights.end());
      // Bullet centres the field on its bounds; the game puts the first sample at the origin.
      const float minH = std::min(*lo, *hi - MinExtent);
      const float maxH = *hi;
      const float spacingZ = desc_.spacingZ > 0.0f ? desc_.spacingZ : desc_.spacing;
      // Flipped quad edges split each cell along the diagonal the renderer draws.
      auto field = std::make_unique<btHeightfieldTerrainShape>(desc_.columns, desc_.rows, desc_.heights.data(), minH,
                                                               maxH, 1, true);
      field->setLocalScaling(btVector3(desc_.spacing * s.x, s.y, spacingZ * s.z));
      // Moves the shape by half its extent: 5 columns at spacing 2 and scale 1 shift it by 4 in x,
      // and heights from 1 to 3 shift it by 2 in y.
      offset_.position += Vec3((desc_.columns - 1) * desc_.spacing * 0.5f * s.x, (minH + maxH) * 0.5f * s.y,
                               (desc_.rows - 1) * spacingZ * 0.5f * s.z);
      shape_ = std::move(field);
      break;
    }
  }
  // Leads from a Bullet shape back to its collider. Each build makes a new shape, so the pointer
  // is set again for every kind.
  shape_->setUserPointer(this);
}

// Without a Bullet object of its own the collider returns a default pose, and setWorldPose() does
// nothing.
Pose PhysicsCollider::worldPose() const {
  if (!object_) return Pose{};
  return fromBt(object_->getWorldTransform()) * offset_.inverse();
}

void PhysicsCollider::setWorldPose(const Pose& objectPose) {
  if (!object_) return;
  object_->setWorldTransform(toBt(objectPose * offset_));
  // Refreshes the broadphase box, so the new place is seen before the next step.
  if (world_) world_->updateSingleAabb(object_.get());
}

}  // namespace physics

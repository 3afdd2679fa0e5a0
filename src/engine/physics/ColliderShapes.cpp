/*
 * Describes a collider's collision shape in two steps: shapeKeyOf copies the deciding fields into
 * a key, and shapeOf builds the description from it. Boxes and spheres need the key alone. Without
 * a mesh name, shapeOf gathers hull points from the child objects, so moving a child changes the
 * hull but not the key.
 */
#include "engine/physics/ColliderShapes.h"

#include "engine/physics/PrimitiveShapes.h"
#include "platform/BoxCollider.h"
#include "platform/MeshCollider.h"
#include "platform/MeshRenderer.h"
#include "platform/SceneObject.h"
#include "platform/SphereCollider.h"

namespace physics {

namespace {

// Hull points of every mesh under `object`, in its frame.
void gatherPoints(const SceneObject& object, const SceneObject& node, std::vector<Vec3>& out) {
  for (int i = 0; i < node.childCount(); ++i) {
    const SceneObject& child = *node.child(i);
    // A disabled renderer adds no points, but its children are still visited.
    if (const MeshRenderer* r = child.getComponent<MeshRenderer>(); r && r->enabled()) {
      for (const Vec3& p : primitivePoints(r->mesh, r->size)) {
        out.push_back(object.inverseTransformPoint(child.transformPoint(p)));
      }
    }
    gatherPoints(object, child, out);
  }
}

}  // namespace

ShapeKey shapeKeyOf(const Collider& collider, bool moving) {
  ShapeKey key;
  key.center = collider.center;
  key.isTrigger = collider.isTrigger;
  if (const auto* box = dynamic_cast<const BoxCollider*>(&collider)) {
    key.kind = 1;
    key.size = box->size;
  } else if (const auto* sphere = dynamic_cast<const SphereCollider*>(&collider)) {
    key.kind = 2;
    key.radius = sphere->radius;
  } else if (const auto* mesh = dynamic_cast<const MeshCollider*>(&collider)) {
    key.kind = 3;
    // Bullet's triangle mesh shapes are meant for static bodies, so a moving mesh is forced
    // convex; madeConvex is set only when the collider did not ask for it.
    key.convex = mesh->convex || moving;
    key.madeConvex = !mesh->convex && moving;
    if (const MeshRenderer* r = collider.object().getComponent<MeshRenderer>()) {
      key.mesh = r->mesh;
      key.size = r->size;
    }
  }
  return key;
}

ShapeDesc shapeOf(const Collider& collider, const ShapeKey& key, std::string* problem) {
  switch (key.kind) {
    case 1:
      return ShapeDesc::box(key.size, key.center);
    case 2:
      return ShapeDesc::sphere(key.radius, key.center);
    default:
      break;
  }
  ShapeDesc d;
  if (!key.mesh.empty()) {
    if (primitiveShape(key.mesh, key.size, key.center, key.convex, d)) return d;
    if (problem) *problem = "no shape for the mesh \"" + key.mesh + "\"";
    // A failure still returns a description, a hull without points, so callers learn of it through
    // `problem`, which may be null.
    return ShapeDesc::convexHull({});
  }
  std::vector<Vec3> points;
  gatherPoints(collider.object(), collider.object(), points);
  if (points.empty() && problem) *problem = "no mesh on the object or its children to collide with";
  d = ShapeDesc::convexHull(std::move(points));
  // The centre is stored beside the points, which stay unshifted.
  d.center = key.center;
  return d;
}

}  // namespace physics

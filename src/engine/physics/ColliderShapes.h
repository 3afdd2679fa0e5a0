#pragma once
// The shape of a collider component: from its own fields (box, sphere) or from the meshes it
// is made of (mesh collider). A key says cheaply whether the shape has to be built again.

#include <string>

#include "engine/physics/PhysicsTypes.h"

class Collider;

namespace physics {

struct ShapeKey {
  int kind = 0;     // 1 box, 2 sphere, 3 mesh
  Vec3 size{0.0f};  // box size, or the mesh renderer's size
  float radius = 0.0f;
  Vec3 center{0.0f};
  bool isTrigger = false;
  bool convex = false;      // a hull
  bool madeConvex = false;  // a hull although the component asked for a triangle mesh
  std::string mesh;         // the renderer's mesh; "" when made of the children's meshes

  bool operator==(const ShapeKey&) const = default;
};

// `moving`: the collider belongs to a dynamic body, which cannot carry a triangle mesh.
ShapeKey shapeKeyOf(const Collider& collider, bool moving);
// Builds the shape; `problem` says why a mesh collider came out empty.
ShapeDesc shapeOf(const Collider& collider, const ShapeKey& key, std::string* problem);

}  // namespace physics

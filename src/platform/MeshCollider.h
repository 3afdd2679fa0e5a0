#pragma once
// A collider from the object's mesh (its MeshRenderer; else the meshes of its children): a
// convex hull, which may move with a body and may be added at run time, or a static triangle
// mesh (a heightfield renderer becomes a terrain heightfield). A non-convex mesh on a moving
// body is made convex, with one log line.

#include "platform/Collider.h"
#include "platform/Math.h"

template <class T>
class ClassBuilder;

class MeshCollider : public Collider {
 public:
  bool convex = false;  // convex hull (may move) instead of a static triangle mesh

  static void describe(ClassBuilder<MeshCollider>& c);
};

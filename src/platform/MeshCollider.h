#pragma once
// A collider from the object's mesh: a convex hull, or a static triangle mesh.

#include "platform/Collider.h"
#include "platform/Math.h"

template <class T> class ClassBuilder;

class MeshCollider : public Collider {
 public:
  bool convex = false;  // convex hull (may move) instead of a static triangle mesh

  static void describe(ClassBuilder<MeshCollider>& c);
};

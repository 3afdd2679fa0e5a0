#pragma once
// Collision shapes of the renderer's primitive meshes ("box", "cylinder", "sphere", "capsule",
// "plane", "heightfield"), each fitting the box -size/2 ... size/2 of its object.

#include <string>

#include "engine/physics/PhysicsTypes.h"

namespace physics {

// Quads per side of the rolling terrain, as the renderer draws it.
constexpr int TerrainResolution = 96;

// The shape of mesh `mesh` of size `size`, offset by `center`: a hull when `convex`, else a
// triangle mesh (a heightfield for "heightfield"). False for an unknown mesh name.
bool primitiveShape(const std::string& mesh, Vec3 size, Vec3 center, bool convex, ShapeDesc& out);

// The hull points of a mesh, for gathering several meshes into one hull.
std::vector<Vec3> primitivePoints(const std::string& mesh, Vec3 size);

}  // namespace physics

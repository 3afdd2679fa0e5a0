#pragma once
// CPU geometry of the primitive shapes. Each unit shape fits the box -0.5...0.5 on every axis
// and is scaled by the renderer's size; normals point outward, triangles wind clockwise as
// seen from outside in our left-handed world.

#include <cstdint>
#include <vector>

#include "engine/terrain/TerrainHeight.h"
#include "platform/Math.h"

enum class MeshShape { Box, Cylinder, Sphere, Capsule, Plane, Heightfield };

struct MeshVertex {
  Vec3 position;
  Vec3 normal;
  Vec2 uv;
};

struct MeshGeometry {
  std::vector<MeshVertex> vertices;
  std::vector<uint32_t> indices;

  static MeshGeometry box();
  // Upright along Y, `segments` around.
  static MeshGeometry cylinder(int segments = 24);
  static MeshGeometry sphere(int rings = 12, int segments = 24);
  // Upright along Y; the hemispheres have radius `radius` (0 < radius <= 0.5) in unit space.
  static MeshGeometry capsule(float radius, int rings = 6, int segments = 20);
  // Facing +Y, one quad.
  static MeshGeometry plane();
  // Facing +Y, `resolution` quads per side; heights from terrainHeight in 0...1 scaled into
  // the unit box's 0...0.5 band above -0.5, so size.y spans bottom to the highest hill.
  static MeshGeometry heightfield(int resolution = 96);
};

// Parses "box", "cylinder", ... ; false for an unknown name.
bool meshShapeFromName(const char* name, MeshShape& shape);

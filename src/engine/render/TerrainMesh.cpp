#include "engine/render/TerrainMesh.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/runtime/World.h"
#include "engine/terrain/Heightfield.h"
#include "platform/DeformableTerrain.h"
#include "platform/SceneObject.h"

namespace {
// How much darker freshly cut or dumped soil is than the untouched surface.
constexpr float FreshShade = 0.4f;
}  // namespace

void TerrainMesh::collect(RenderScene& scene) {
  for (DeformableTerrain* t : World::current().findAll<DeformableTerrain>()) {
    terrain::Heightfield* field = t->field();
    if (!t->enabled() || !field) continue;
    Tiles& tiles = terrains_[t];
    update(tiles, *field);
    MeshDraw d;
    d.shape = MeshShape::Heightfield;
    const Mat4 world = t->object().localToWorld();
    d.color = t->color;
    d.freshShade = FreshShade;
    // Each tile stands at its own corner, so that draw-distance culling sees where it is.
    for (size_t k = 0; k < tiles.meshes.size(); ++k) {
      d.gpu = tiles.meshes[k].get();
      d.world = glm::translate(world, tiles.origins[k]);
      scene.meshes.push_back(d);
    }
  }
}

void TerrainMesh::update(Tiles& tiles, terrain::Heightfield& field) {
  std::vector<int> dirty = field.takeDirtyTiles();
  if (tiles.field != &field) {
    tiles.field = &field;
    tiles.meshes.clear();
    tiles.origins.clear();
    const float span = terrain::Heightfield::TileCells * field.cellSize();
    for (int k = 0; k < field.tilesX() * field.tilesZ(); ++k) {
      tiles.meshes.push_back(std::make_unique<GpuMesh>());
      tiles.origins.push_back(Vec3(float(k % field.tilesX()) * span, 0.0f, float(k / field.tilesX()) * span));
    }
    dirty.clear();
    for (int k = 0; k < int(tiles.meshes.size()); ++k) dirty.push_back(k);
  }
  for (int k : dirty) {
    terrain::TileMesher::build(field, k, scratch_);
    geometry_.vertices.resize(scratch_.vertices.size());
    for (size_t v = 0; v < scratch_.vertices.size(); ++v) {
      const terrain::TileVertex& s = scratch_.vertices[v];
      geometry_.vertices[v] = {s.position - tiles.origins[size_t(k)], s.normal, s.shade};
    }
    geometry_.indices = scratch_.indices;
    tiles.meshes[size_t(k)]->upload(geometry_);
  }
}

/*
 * Turns each enabled terrain's heightfield into mesh draws for the scene. collect() runs update()
 * first, which re-meshes the dirty tiles, and then queues one draw for all level tiles and one for
 * each other tile. Vertices are stored relative to a tile's corner or the terrain's centre, and
 * the draw's translation puts them back. The scratch buffers are shared by all terrains, so each
 * build must be uploaded before the next.
 */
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
    if (!tiles.levelEmpty) {
      d.gpu = &tiles.levelMesh;
      d.world = glm::translate(world, tiles.centre);
      scene.meshes.push_back(d);
    }
    // Each tile stands at its own corner, so that draw-distance culling sees where it is.
    for (size_t k = 0; k < tiles.meshes.size(); ++k) {
      if (tiles.level[k]) continue;
      // The draw holds a plain pointer into terrains_, so it must be used before clear() or
      // setUp() destroys the mesh.
      d.gpu = tiles.meshes[k].get();
      d.world = glm::translate(world, tiles.origins[k]);
      scene.meshes.push_back(d);
    }
  }
}

void TerrainMesh::setUp(Tiles& tiles, const terrain::Heightfield& field) {
  tiles.field = &field;
  tiles.meshes.clear();
  tiles.origins.clear();
  const float span = terrain::Heightfield::TileCells * field.cellSize();
  for (int k = 0; k < field.tilesX() * field.tilesZ(); ++k) {
    tiles.meshes.push_back(std::make_unique<GpuMesh>());
    // Tiles are numbered row by row along x: with 3 tiles in x, tile 5 is column 2, row 1, and
    // stands at (2 * span, 0, span).
    tiles.origins.push_back(Vec3(float(k % field.tilesX()) * span, 0.0f, float(k / field.tilesX()) * span));
  }
  tiles.level.assign(tiles.meshes.size(), 0);
  const float c = field.cellSize();
  tiles.centre = Vec3((field.columns() - 1) * c * 0.5f, 0.0f, (field.rows() - 1) * c * 0.5f);
}

void TerrainMesh::update(Tiles& tiles, terrain::Heightfield& field) {
  std::vector<int> dirty = field.takeDirtyTiles();
  bool levelChanged = false;
  if (tiles.field != &field) {
    setUp(tiles, field);
    dirty.clear();
    // The meshes are new and empty, so every tile counts as dirty, whatever the field reported.
    for (int k = 0; k < int(tiles.meshes.size()); ++k) dirty.push_back(k);
    levelChanged = true;
  }
  for (int k : dirty) {
    const bool level = terrain::TileMesher::level(field, k);
    // A change either way alters the shared mesh: a tile that stops being level must leave it, or
    // it would be drawn twice.
    levelChanged |= level != bool(tiles.level[size_t(k)]);
    tiles.level[size_t(k)] = level;
    if (!level) uploadTile(tiles, field, k);
  }
  if (levelChanged) uploadLevel(tiles, field);
}

void TerrainMesh::uploadTile(Tiles& tiles, const terrain::Heightfield& field, int tile) {
  terrain::TileMesher::build(field, tile, scratch_);
  geometry_.vertices.resize(scratch_.vertices.size());
  for (size_t v = 0; v < scratch_.vertices.size(); ++v) {
    const terrain::TileVertex& s = scratch_.vertices[v];
    // The shade travels in the uv slot, where litVertex reads it as aUv.x.
    geometry_.vertices[v] = {s.position - tiles.origins[size_t(tile)], s.normal, s.shade};
  }
  geometry_.indices = scratch_.indices;
  tiles.meshes[size_t(tile)]->upload(geometry_);
}

void TerrainMesh::uploadLevel(Tiles& tiles, const terrain::Heightfield& field) {
  geometry_.vertices.clear();
  geometry_.indices.clear();
  for (size_t k = 0; k < tiles.level.size(); ++k) {
    if (!tiles.level[k]) continue;
    terrain::TileMesher::build(field, int(k), scratch_);
    // Indices count from the tile's own first vertex, so they are shifted past those already
    // merged: after 4 vertices, index 2 becomes 6.
    const uint32_t base = uint32_t(geometry_.vertices.size());
    for (const terrain::TileVertex& s : scratch_.vertices)
      geometry_.vertices.push_back({s.position - tiles.centre, s.normal, s.shade});
    for (uint32_t i : scratch_.indices) geometry_.indices.push_back(base + i);
  }
  tiles.levelEmpty = geometry_.indices.empty();
  tiles.levelMesh.upload(geometry_);
}

#pragma once
// The GPU side of a deformable terrain: one mesh per touched tile, rebuilt and uploaded only
// when the tile changes, and the level untouched tiles all in one mesh (two triangles each),
// so that a field nobody dug yet is a single draw, like the flat ground it replaces.

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/render/GpuMesh.h"
#include "engine/render/RenderScene.h"
#include "engine/terrain/TileMesher.h"

class DeformableTerrain;

class TerrainMesh {
 public:
  // Re-meshes what changed in the scene's terrains and adds their draws to `scene`.
  void collect(RenderScene& scene);
  // Forgets terrains that are gone (after a scene change).
  void clear() { terrains_.clear(); }

 private:
  struct Tiles {
    const terrain::Heightfield* field = nullptr;
    std::vector<std::unique_ptr<GpuMesh>> meshes;  // touched tiles
    std::vector<Vec3> origins;                     // each tile's corner in the terrain's frame
    std::vector<std::uint8_t> level;               // drawn as part of `levelMesh`
    GpuMesh levelMesh;
    bool levelEmpty = true;
    Vec3 centre{0.0f};  // where the level mesh stands
  };

  void update(Tiles& tiles, terrain::Heightfield& field);
  void setUp(Tiles& tiles, const terrain::Heightfield& field);
  void uploadTile(Tiles& tiles, const terrain::Heightfield& field, int tile);
  void uploadLevel(Tiles& tiles, const terrain::Heightfield& field);

  std::map<const DeformableTerrain*, Tiles> terrains_;
  terrain::TileMesh scratch_;
  MeshGeometry geometry_;
};

#pragma once
// The GPU side of a deformable terrain: one mesh per tile, rebuilt and uploaded only for the
// tiles that changed, and one draw per tile handed to the scene renderer.

#include <map>
#include <memory>
#include <vector>

#include "engine/render/GpuMesh.h"
#include "engine/render/RenderScene.h"
#include "engine/terrain/TileMesher.h"

class DeformableTerrain;

class TerrainMesh {
 public:
  // Re-meshes what changed in the scene's terrains and adds their tiles to `scene`.
  void collect(RenderScene& scene);
  // Forgets terrains that are gone (after a scene change).
  void clear() { terrains_.clear(); }

 private:
  struct Tiles {
    const terrain::Heightfield* field = nullptr;
    std::vector<std::unique_ptr<GpuMesh>> meshes;
    std::vector<Vec3> origins;  // each tile's corner in the terrain's frame
  };

  void update(Tiles& tiles, terrain::Heightfield& field);

  std::map<const DeformableTerrain*, Tiles> terrains_;
  terrain::TileMesh scratch_;
  MeshGeometry geometry_;
};

#pragma once
// One frame's 3D scene as the renderer sees it, collected from the scene's components.

#include <vector>

#include "engine/render/MeshGeometry.h"
#include "engine/render/RenderMaterial.h"
#include "platform/Math.h"

class GpuMesh;

struct MeshDraw {
  MeshShape shape = MeshShape::Box;
  Mat4 world{1.0f};                          // the object's world transform
  Vec3 size{1, 1, 1};                        // metres, applied in the object's space
  Color color{1, 1, 1, 1};                   // multiplies the material's colour
  const RenderMaterial* material = nullptr;  // null: plain colour
  Vec2 patternOffset{0, 0};                  // shifts the material's pattern (scrolling water)
  const GpuMesh* gpu = nullptr;              // a mesh of its own (a terrain tile) instead of the shape's
  float freshShade = 0.0f;                   // darkens by this much where the mesh's uv.x says it is fresh
};

struct LightDraw {
  Vec3 direction{0, -1, 0};  // the way the light travels, world space
  Color color{1, 1, 1, 1};
  float intensity = 1.0f;
  bool shadows = false;  // casts shadows (when the quality level has them)
};

struct CameraDraw {
  Vec3 position{0, 1, -10};
  Quat rotation{1, 0, 0, 0};  // looks along its local +Z
  float fov = 60.0f;          // vertical, degrees
  float nearClip = 0.3f;      // metres
  float farClip = 1000.0f;    // metres
};

struct ParticleDraw {
  Vec3 position;
  float size = 0.2f;  // metres
  Color color{1, 1, 1, 1};
};

struct RenderScene {
  CameraDraw camera;
  Color sky{0.55f, 0.75f, 0.95f, 1};
  Color ambient{0.35f, 0.38f, 0.42f, 1};
  std::vector<LightDraw> lights;
  std::vector<MeshDraw> meshes;
  std::vector<ParticleDraw> particles;
};

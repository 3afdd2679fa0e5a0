#pragma once
// Draws a RenderScene: shadow pass for the shadow-casting light, lit meshes with their
// materials, then particles. Needs a current OpenGL 3.3 context.

#include <map>
#include <memory>
#include <string>

#include "engine/render/FrameTarget.h"
#include "engine/render/GpuMesh.h"
#include "engine/render/QualityProfile.h"
#include "engine/render/RenderScene.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/ShadowMap.h"

class SceneRenderer {
 public:
  SceneRenderer() = default;
  ~SceneRenderer();

  // Builds the programs and the unit meshes; false with the reason.
  bool init(std::string& error);

  // Draws the scene into target (already prepared for this frame's size and samples).
  void render(const RenderScene& scene, const QualityProfile& quality, FrameTarget& target);

  // Meshes drawn in the last frame (after draw-distance culling).
  int lastDrawCount() const { return drawCount_; }

 private:
  struct Visible {
    const MeshDraw* draw;
    Mat4 model;
    float distance;
  };

  const GpuMesh& meshFor(const MeshDraw& draw);
  void collectVisible(const RenderScene& scene, const QualityProfile& quality);
  Mat4 lightViewProj(const RenderScene& scene, const LightDraw& light, const QualityProfile& quality) const;
  void shadowPass(const Mat4& lightViewProj, int size);
  void litPass(const RenderScene& scene, const QualityProfile& quality, const Mat4& viewProj,
               const Mat4& lightViewProj, int shadowLight);
  void drawMesh(const Visible& v);
  void particlePass(const RenderScene& scene, const Mat4& viewProj, int targetHeight);

  ShaderProgram lit_, depth_, particles_;
  std::map<MeshShape, std::unique_ptr<GpuMesh>> unitMeshes_;
  std::map<int, std::unique_ptr<GpuMesh>> capsules_;  // by hemisphere radius in 1/64 units
  ShadowMap shadowMap_;
  std::vector<Visible> opaque_, transparent_;
  unsigned particleVao_ = 0, particleVbo_ = 0;
  int drawCount_ = 0;
};

#pragma once
// Draws a RenderScene: shadow pass for the shadow-casting light, lit meshes with their
// materials, then particles. Needs a current OpenGL 3.3 context. Meshes outside the view (or
// the sun's shadow box) are left out; the rest go into one buffer of per-mesh data and are
// drawn instanced, one call for each shape, nearest shapes first. The shadow map is drawn again
// only when the sun's view or a caster changed. Where the UI will cover the frame opaquely,
// nothing is drawn.

#include <map>
#include <memory>
#include <set>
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

  // Draws the scene into target (already prepared for this frame's size and samples), but for
  // the hidden rectangles (left, top, right, bottom in pixels from the top left).
  void render(const RenderScene& scene, const QualityProfile& quality, FrameTarget& target,
              const std::vector<Vec4>& hidden = {});

  // Meshes drawn in the last frame (after draw-distance and view culling).
  int lastDrawCount() const { return drawCount_; }
  // Triangles of the meshes drawn in the last frame (the shadow map's not counted).
  long lastTriangleCount() const { return triangleCount_; }
  // Meshes drawn into the shadow map in the last frame.
  int lastCasterCount() const { return int(casters_.size()); }
  // Draws every mesh with the full lit program, as tests compare the leaner variants with it.
  void setFullProgramOnly(bool on) { fullProgramOnly_ = on; }
  // Times the shadow map was drawn (it is kept while the sun and its casters stay put).
  long shadowMapDraws() const { return shadowMapDraws_; }

 private:
  struct Visible {
    const MeshDraw* draw;
    const GpuMesh* mesh;
    Mat4 model;
    float distance;
  };
  // What the lit and depth programs read per mesh, in the instance buffer.
  struct Instance {
    Mat4 model;
    glm::mat3 normal;
    Color color, color2;
    Vec4 pattern;      // pattern, scale, offset x, offset z
    float freshShade;  // how much darker fresh soil is (terrain tiles)
  };
  // What the shadow map was drawn from: the same key draws the same map, so it is kept.
  struct ShadowKey {
    Mat4 lightViewProj{0.0f};
    int size = 0;
    std::vector<std::pair<const GpuMesh*, Mat4>> casters;  // in drawing order
    bool operator==(const ShadowKey& o) const = default;
  };
  // Consecutive instances of one mesh, drawn in one call.
  struct Run {
    const GpuMesh* mesh;
    bool twoSided;
    int first, count;
    float nearest;   // metres from the camera
    bool patterned;  // some instance has a material pattern
  };
  // The lit program's variants: the full one reads the shadow map, softly, the patterns and
  // two lights; meshes of plain colour, frames without shadows, hard shadows and scenes of one
  // light are drawn by ones that leave that out.
  enum LitVariant {  // bits
    Plain = 0,
    WithShadows = 1,
    WithPatterns = 2,
    SoftShadows = 4,
    Full = 7,
    OneLight = 8,
    LitVariants = 16
  };

  // Builds the program on first use; false (logged once) when it does not build.
  bool ready(ShaderProgram& program, const char* vertexSource, const char* fragmentSource);
  // The mesh of a shape, coarser where the eye is far from it.
  const GpuMesh& meshFor(const MeshDraw& draw, const Mat4& model, const Vec3& eye);
  static bool seenFromAfar(MeshShape shape, const Mat4& model, const Vec3& eye);
  void collectVisible(const RenderScene& scene, const QualityProfile& quality, const Mat4& viewProj,
                      const Mat4* lightViewProj);
  Mat4 lightViewProj(const RenderScene& scene, const LightDraw& light, const QualityProfile& quality) const;
  bool shadowPass(const Mat4& lightViewProj, int size);        // false: no shadow map this frame
  bool shadowMapCurrent(const Mat4& lightViewProj, int size);  // as drawn last time; else takes the new key
  void litPass(const RenderScene& scene, const QualityProfile& quality, const Mat4& viewProj, const Mat4& lightViewProj,
               int shadowLight);
  ShaderProgram* litVariant(int variant);  // built on first use; null when it does not build
  static std::string litSource(int variant);
  void setLitUniforms(ShaderProgram& program, const RenderScene& scene, const QualityProfile& quality,
                      const Mat4& viewProj, const Mat4& lightViewProj, int shadowLight);
  static bool patterned(const MeshDraw& draw);
  void fillInstances();
  static void runsOf(const std::vector<Visible>& list, int base, std::vector<Run>& runs);
  void drawRun(const Run& run, bool lit);
  void particlePass(const RenderScene& scene, const Mat4& viewProj, int targetHeight);
  void maskHidden(const std::vector<Vec4>& hidden, int width, int height);  // nearest depth there

  ShaderProgram depth_, particles_, mask_;
  ShaderProgram lit_[LitVariants];
  std::map<MeshShape, std::unique_ptr<GpuMesh>> unitMeshes_, farMeshes_;  // far: spheres and heightfields
  std::map<int, std::unique_ptr<GpuMesh>> capsules_;                      // by hemisphere radius in 1/64 units
  ShadowMap shadowMap_;
  ShadowKey shadowKey_, nextShadowKey_;
  std::vector<Visible> opaque_, transparent_, casters_;
  std::vector<Instance> instances_;  // opaque, then transparent, then shadow casters
  std::vector<Run> opaqueRuns_, casterRuns_;
  unsigned instanceVbo_ = 0;
  std::set<const ShaderProgram*> failed_;
  unsigned particleVao_ = 0, particleVbo_ = 0, maskVao_ = 0, maskVbo_ = 0;
  std::vector<Vec2> maskCorners_;
  int drawCount_ = 0;
  long triangleCount_ = 0;
  long shadowMapDraws_ = 0;
  bool fullProgramOnly_ = false;
};

#pragma once
// Drawing as an engine module: each frame it collects the scene's meshes, lights, camera and
// particle effects, draws them at the current quality level, then the HUD markers, the
// canvases and the busy spinner, into the window (the caller swaps).

#include <map>
#include <memory>
#include <set>
#include <string>

#include "engine/render/FrameTarget.h"
#include "engine/render/HudDrawer.h"
#include "engine/render/ParticleSim.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/TerrainMesh.h"
#include "engine/render/TextRenderer.h"
#include "engine/render/TextureCache.h"
#include "engine/render/UiDrawer.h"
#include "engine/render/UiPainter.h"
#include "engine/runtime/EngineModule.h"

class GlWindow;
class MaterialTable;
class ParticleEffect;
class UiSystem;

class RenderModule : public EngineModule {
 public:
  // The window must stay open (its context current) while the module lives.
  RenderModule(GlWindow& window, const std::string& assetsDir);
  ~RenderModule() override;

  // Builds the GL programs and opens the font; false with the reason.
  bool init(std::string& error);

  // The module of the running game, or null (headless).
  static RenderModule* current();

  // Saves the last drawn frame as a PNG; false with the reason. A frame drawn straight into
  // the window is drawn again offscreen for it, from the same collected scene.
  bool saveScreenshot(const std::string& path, std::string& error);

  // EngineModule
  void render() override;
  void objectDestroyed(SceneObject& object) override;
  void sceneChanged() override;

  int lastDrawCount() const { return renderer_.lastDrawCount(); }
  // Samples per pixel of the last frame: 1 on a software rasteriser at every level.
  int frameSamples() const { return target_.samples(); }
  // True for the names (GL_RENDERER) of the rasterisers that run on the CPU.
  static bool rasterisesInSoftware(const std::string& renderer);
  const SceneRenderer& sceneRenderer() const { return renderer_; }

 private:
  void collect(RenderScene& scene);
  void collectMeshes(RenderScene& scene);
  void collectParticles(RenderScene& scene);
  void drawFrame(int width, int height, bool toWindow);
  void queueOverlay(const RenderScene& scene, const Mat4& viewProj);  // the UI's quads, drawn after the scene

  GlWindow& window_;
  std::string assetsDir_;
  const MaterialTable* materials_ = nullptr;
  SceneRenderer renderer_;
  TerrainMesh terrain_;
  FrameTarget target_;
  UiPainter painter_;
  TextureCache textures_;
  TextRenderer text_;
  UiDrawer ui_{painter_, textures_, text_};
  HudDrawer hud_{painter_, textures_, text_};
  std::map<ParticleEffect*, ParticleSim> particles_;
  std::set<std::string> reported_;  // unknown mesh shapes and materials, logged once
  RenderScene scene_;
  bool collected_ = false;  // scene_ holds a drawn frame
  bool software_ = false;   // a CPU rasteriser: see QualityProfile::forLevel
};

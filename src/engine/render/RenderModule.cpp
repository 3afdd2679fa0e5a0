/*
 * Gathers the world's meshes, lights, camera and particles into one scene record each frame, then
 * draws it with the overlay on top. Collecting and drawing are separate steps, so a screenshot can
 * draw the last collected scene again without advancing the particles. Particle simulations live
 * on between frames in a map keyed by effect pointer, which is why object destruction and scene
 * changes have to be reported here. init() must succeed before the first frame, since it supplies
 * the material table and the GL helpers.
 */
#include "engine/render/RenderModule.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cctype>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/desktop/GlWindow.h"
#include "engine/desktop/ImageFile.h"
#include "engine/render/AssetCatalog.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/UiSystem.h"
#include "platform/App.h"
#include "platform/Camera.h"
#include "platform/Light.h"
#include "platform/Log.h"
#include "platform/MeshRenderer.h"
#include "platform/ParticleEffect.h"
#include "platform/SceneObject.h"

namespace {
RenderModule* gCurrent = nullptr;
}

RenderModule::RenderModule(GlWindow& window, const std::string& assetsDir) : window_(window), assetsDir_(assetsDir) {
  // The newest module becomes the current one; the destructor clears the pointer only if it still
  // refers to itself, so an older module going away does not unset a newer one.
  gCurrent = this;
  textures_.setAssetsDir(assetsDir);
}

RenderModule::~RenderModule() {
  if (gCurrent == this) gCurrent = nullptr;
}

RenderModule* RenderModule::current() { return gCurrent; }

bool RenderModule::init(std::string& error) {
  materials_ = &AssetCatalog::materials(assetsDir_);
  if (!renderer_.init(error) || !painter_.init(error)) return false;
  std::string fontError;
  // A missing font costs only the labels, whereas a failing renderer or painter above stops the
  // start.
  if (!text_.init(TextRenderer::defaultFontPath(), fontError)) Log::line(fontError + "; labels are not drawn");
  const char* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  // A null name becomes an empty string, which matches no software renderer, so the log line below
  // only runs with a real name.
  software_ = rasterisesInSoftware(name ? name : "");
  if (software_)
    Log::line(std::string("renderer: ") + name +
              " draws on the CPU: no multisampling, shadow maps of the medium level");
  return true;
}

bool RenderModule::rasterisesInSoftware(const std::string& renderer) {
  std::string name = renderer;
  // tolower is undefined for negative values, hence the unsigned char parameter.
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  for (const char* cpu : {"llvmpipe", "softpipe", "software rasterizer", "gdi generic"})
    if (name.find(cpu) != std::string::npos) return true;
  return false;
}

bool RenderModule::saveScreenshot(const std::string& path, std::string& error) {
  // A frame drawn into the window is gone after the swap: draw the same scene again, offscreen.
  if (collected_ && target_.drawsToWindow()) drawFrame(target_.width(), target_.height(), false);
  std::vector<uint8_t> rgba;
  int w = 0, h = 0;
  if (!target_.readPixels(rgba, w, h)) {
    error = "no frame has been drawn yet";
    return false;
  }
  return ImageFile::savePng(path, rgba, w, h, error);
}

void RenderModule::collectMeshes(RenderScene& scene) {
  for (MeshRenderer* r : World::current().findAll<MeshRenderer>()) {
    if (!r->enabled()) continue;
    MeshDraw d;
    if (!meshShapeFromName(r->mesh.c_str(), d.shape)) {
      // insert() reports whether the key is new, so each unknown name is logged once and not on
      // every frame. The "mesh:" and "material:" prefixes keep the two kinds apart in one set.
      if (reported_.insert("mesh:" + r->mesh).second)
        Log::line("MeshRenderer.mesh on " + r->object().path() + ": unknown shape \"" + r->mesh + "\", drawn as a box");
      d.shape = MeshShape::Box;
    }
    d.world = r->object().localToWorld();
    d.size = r->size;
    d.color = r->color;
    d.patternOffset = r->textureOffset;
    if (!r->material.empty()) {
      // An unknown id leaves a null material in the draw, and the colour copied above then stands.
      d.material = materials_->find(r->material.id);
      if (!d.material && reported_.insert("material:" + r->material.id).second)
        Log::line("no material \"" + r->material.id + "\"; " + r->object().path() + " keeps its colour");
    }
    scene.meshes.push_back(d);
  }
  terrain_.collect(scene);
}

void RenderModule::collectParticles(RenderScene& scene) {
  const float dt = Engine::current().deltaTime();  // particles stand still while the game is paused
  for (ParticleEffect* effect : World::current().findAll<ParticleEffect>(true)) {
    // The simulation is created the first time an effect is seen and found again afterwards. Kind
    // and colour are read only at that moment; later changes to them do not reach a running
    // simulation.
    auto [it, added] = particles_.try_emplace(effect, ParticlePreset::named(effect->kind));
    ParticleSim& sim = it->second;
    if (added) {
      ParticlePreset preset = ParticlePreset::named(effect->kind);
      // Sparks keep their preset colours. Other kinds take the effect's colour, with the preset's
      // alpha at birth and a fade to zero.
      if (effect->kind != "sparks") {
        preset.startColor = Color(Vec3(effect->color), preset.startColor.a);
        preset.endColor = Color(Vec3(effect->color), 0.0f);
      }
      sim.setPreset(preset);
    }
    // A stopped or disabled effect is still updated, so its living particles finish their lives
    // instead of freezing.
    sim.setEmitting(effect->playing && effect->isActiveAndEnabled());
    sim.update(dt, effect->object().position());
    if (effect->object().activeInHierarchy()) sim.collect(scene.particles);
  }
}

void RenderModule::collect(RenderScene& scene) {
  scene.meshes.clear();
  scene.lights.clear();
  scene.particles.clear();
  collectMeshes(scene);
  for (Light* l : World::current().findAll<Light>()) {
    if (!l->enabled()) continue;
    // A directional light shines along its object's forward axis.
    LightDraw d{l->object().forward(), l->color, l->intensity, l->shadows};
    if (d.shadows)
      scene.lights.insert(scene.lights.begin(), d);  // the shadow caster goes first
    else
      scene.lights.push_back(d);
  }
  // Reset first, so a world without an enabled camera falls back to the defaults; otherwise the
  // first enabled camera found wins.
  scene.camera = CameraDraw{};
  for (Camera* c : World::current().findAll<Camera>()) {
    if (!c->enabled()) continue;
    scene.camera = {c->object().position(), c->object().rotation(), c->fov, c->near, c->far};
    break;
  }
  collectParticles(scene);
}

void RenderModule::render() {
  const int w = window_.drawableWidth(), h = window_.drawableHeight();
  if (w <= 0 || h <= 0) return;  // minimised
  collect(scene_);
  collected_ = true;
  drawFrame(w, h, true);
  text_.endFrame();
  painter_.endFrame();
}

void RenderModule::drawFrame(int w, int h, bool toWindow) {
  const QualityProfile quality = QualityProfile::forLevel(QualitySettings::level(), software_);
  target_.prepare(w, h, quality.msaaSamples, toWindow);
  const float aspect = float(w) / float(h);
  // The view is the inverse of the camera's own placement. The far plane is held at least 0.1
  // beyond the near one, because equal planes would make the projection divide by zero.
  const Mat4 viewProj =
      glm::perspectiveLH_NO(glm::radians(scene_.camera.fov), aspect, scene_.camera.nearClip,
                            std::max(scene_.camera.farClip, scene_.camera.nearClip + 0.1f)) *
      glm::inverse(glm::translate(Mat4(1.0f), scene_.camera.position) * glm::mat4_cast(scene_.camera.rotation));
  // The overlay is laid out first, so that the scene is not drawn under its opaque panels.
  queueOverlay(scene_, viewProj);
  renderer_.render(scene_, quality, target_, painter_.occluders());
  // The overlay queued earlier is finished only now, after the scene, so that it ends up on top.
  target_.beginOverlay();
  painter_.end();
  if (toWindow) target_.present(w, h);
}

void RenderModule::queueOverlay(const RenderScene& scene, const Mat4& viewProj) {
  const int w = target_.width(), h = target_.height();
  painter_.begin(w, h);
  UiSystem* ui = UiSystem::current();
  // Without a UI system the HUD is drawn at scale 1.
  const float scale = ui ? ui->layout().scale() : 1.0f;
  hud_.draw(World::current(), scene.camera, viewProj, w, h, scale);
  if (ui) ui_.draw(ui->layout());
  if (App::busyIndicatorShown()) ui_.drawSpinner(w, h, Engine::current().realTime(), App::busyIndicatorStyle());
}

void RenderModule::objectDestroyed(SceneObject& object) {
  for (auto it = particles_.begin(); it != particles_.end();) {
    // Follows the stored effect pointer to its object, so this must be called while the effect
    // still exists. Its entry goes now, before a later frame could meet a dangling key.
    if (&it->first->object() == &object)
      it = particles_.erase(it);
    else
      ++it;
  }
}

void RenderModule::sceneChanged() {
  // Terrain data is dropped as a whole, while particle simulations survive unless their object is
  // marked destroyed.
  terrain_.clear();
  for (auto it = particles_.begin(); it != particles_.end();) {
    if (it->first->object().isDestroyed())
      it = particles_.erase(it);
    else
      ++it;
  }
}

/*
 * Turns one RenderScene into draw calls. render() works out the light and camera matrices, then
 * collectVisible sorts the meshes into opaque, transparent and caster lists, and fillInstances
 * copies these into one instance buffer. The later passes only point into that buffer, so its
 * order (opaque, transparent, casters) is shared by fillInstances, runsOf and litPass. Shadow,
 * mask, lit and particle passes then run in that order, and some rely on GL state left by the one
 * before. Shader programs other than the full lit one are built on first use, and a failed build
 * costs its effect but not the frame.
 */
#include "engine/render/SceneRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/Shaders.h"
#include "platform/Log.h"

namespace {

// The camera looks along +Z, so every projection here must be one of glm's left-handed (LH) ones.
Mat4 viewMatrix(const CameraDraw& c) {
  const Mat4 world = glm::translate(Mat4(1.0f), c.position) * glm::mat4_cast(c.rotation);
  return glm::inverse(world);
}

// Radius of the sphere around the unit box after the model transform.
float boundingRadius(const Mat4& model) {
  // The first three columns are the box's edges in world space, so their lengths are its sizes.
  // Edges of 2, 2 and 1 m give 0.5 * sqrt(4 + 4 + 1) = 1.5 m.
  const float sx = glm::length(Vec3(model[0])), sy = glm::length(Vec3(model[1])), sz = glm::length(Vec3(model[2]));
  return 0.5f * std::sqrt(sx * sx + sy * sy + sz * sz);
}

// True when the sphere lies at least partly inside the clip volume of viewProj (its six
// planes taken from the matrix rows).
bool sphereInView(const Mat4& viewProj, const Vec3& centre, float radius) {
  // glm indexes by column, so the transpose makes m[i] the matrix's row i.
  const glm::mat4 m = glm::transpose(viewProj);
  // The planes are not normalised, which is why the test below scales the radius by the length of
  // each normal.
  const Vec4 planes[6] = {m[3] + m[0], m[3] - m[0], m[3] + m[1], m[3] - m[1], m[3] + m[2], m[3] - m[2]};
  for (const Vec4& p : planes)
    if (glm::dot(Vec3(p), centre) + p.w < -radius * glm::length(Vec3(p))) return false;
  // A sphere outside near a corner of the volume can still pass: the test may keep too much, but
  // drops nothing visible.
  return true;
}

// Goes by the shape alone, so a draw with a mesh of its own casts or not according to the shape
// set on it.
bool castsShadow(MeshShape shape) { return shape != MeshShape::Plane && shape != MeshShape::Heightfield; }

std::unique_ptr<GpuMesh> uploaded(const MeshGeometry& geometry) {
  auto mesh = std::make_unique<GpuMesh>();
  mesh->upload(geometry);
  return mesh;
}

}  // namespace

// The context that made these objects must still be current. An id of 0 was never created, as with
// the mask's when no frame had hidden rectangles.
SceneRenderer::~SceneRenderer() {
  if (instanceVbo_) glDeleteBuffers(1, &instanceVbo_);
  if (particleVbo_) glDeleteBuffers(1, &particleVbo_);
  if (particleVao_) glDeleteVertexArrays(1, &particleVao_);
  if (maskVbo_) glDeleteBuffers(1, &maskVbo_);
  if (maskVao_) glDeleteVertexArrays(1, &maskVao_);
}

// Must succeed before render(): meshFor looks up the unit meshes with at(), and litPass falls back
// to the full program built here. Capsules are missing from the list because their shape depends
// on their proportions; meshFor makes them.
bool SceneRenderer::init(std::string& error) {
  // The shadow and particle programs wait for their first use: many frames need neither.
  if (!lit_[Full].build(Shaders::litVertex, litSource(Full).c_str(), error)) return false;
  const std::pair<MeshShape, MeshGeometry> shapes[] = {{MeshShape::Box, MeshGeometry::box()},
                                                       {MeshShape::Cylinder, MeshGeometry::cylinder()},
                                                       {MeshShape::Sphere, MeshGeometry::sphere()},
                                                       {MeshShape::Plane, MeshGeometry::plane()},
                                                       {MeshShape::Heightfield, MeshGeometry::heightfield()}};
  for (const auto& [shape, geometry] : shapes) unitMeshes_[shape] = uploaded(geometry);
  const std::pair<MeshShape, MeshGeometry> far[] = {{MeshShape::Sphere, MeshGeometry::sphere(6, 12)},
                                                    {MeshShape::Heightfield, MeshGeometry::heightfield(32)}};
  for (const auto& [shape, geometry] : far) farMeshes_[shape] = uploaded(geometry);
  glGenBuffers(1, &instanceVbo_);
  glGenVertexArrays(1, &particleVao_);
  glGenBuffers(1, &particleVbo_);
  // The vertex array remembers the buffer and the layout. The stride is the whole ParticleDraw, so
  // particlePass can upload the scene's vector as it stands.
  glBindVertexArray(particleVao_);
  glBindBuffer(GL_ARRAY_BUFFER, particleVbo_);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(ParticleDraw), (void*)offsetof(ParticleDraw, position));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 1, GL_FLOAT, GL_FALSE, sizeof(ParticleDraw), (void*)offsetof(ParticleDraw, size));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(ParticleDraw), (void*)offsetof(ParticleDraw, color));
  glBindVertexArray(0);
  return true;
}

const GpuMesh& SceneRenderer::meshFor(const MeshDraw& draw, const Mat4& model, const Vec3& eye) {
  // A mesh of its own wins over the shape and has no coarser version here.
  if (draw.gpu) return *draw.gpu;
  if (draw.shape != MeshShape::Capsule) {
    const auto far = farMeshes_.find(draw.shape);
    if (far != farMeshes_.end() && seenFromAfar(draw.shape, model, eye)) return *far->second;
    return *unitMeshes_.at(draw.shape);
  }
  // The hemispheres stay round: their radius follows the thinner horizontal side.
  const float radius = std::min(draw.size.x, draw.size.z) * 0.5f / std::max(draw.size.y, 1e-4f);
  // Rounding to 1/64 keeps the cache to 32 capsules at most. A size of 1 x 2 x 1 gives radius 0.25
  // and key 16; 1 x 1 x 1 gives 0.5 and key 32, the upper limit, where the two hemispheres fill
  // the whole unit height.
  const int key = std::clamp(int(std::lround(radius * 64)), 1, 32);
  auto& mesh = capsules_[key];
  if (!mesh) mesh = uploaded(MeshGeometry::capsule(key / 64.0f));
  return *mesh;
}

// Far enough that the coarse mesh looks the same: a sphere under about 25 pixels across its
// radius; a heightfield whose nearest point is past 150 m (its bumps, 2 m high, are then
// under a degree).
bool SceneRenderer::seenFromAfar(MeshShape shape, const Mat4& model, const Vec3& eye) {
  // The radius is that of the box around the sphere: a sphere 1 m across gives 0.866 and turns
  // coarse beyond 0.866 / 0.04, about 21.7 m.
  if (shape == MeshShape::Sphere) {
    const float radius = boundingRadius(model);
    return radius < 0.04f * glm::distance(Vec3(model[3]), eye);
  }
  // A heightfield: the point of its box nearest the eye decides.
  const Vec3 local = glm::clamp(Vec3(glm::inverse(model) * Vec4(eye, 1.0f)), Vec3(-0.5f), Vec3(0.5f));
  // The clamp was done in the box's own space, where its sides lie at -0.5 and 0.5. An eye inside
  // the box clamps to itself, giving distance 0 and the fine mesh.
  return glm::distance(Vec3(model * Vec4(local, 1.0f)), eye) > 150.0f;
}

// A null lightVp means no shadows this frame and leaves casters_ empty. The lists keep pointers
// into scene.meshes, so the scene must not change until the passes have run.
void SceneRenderer::collectVisible(const RenderScene& scene, const QualityProfile& quality, const Mat4& viewProj,
                                   const Mat4* lightVp) {
  opaque_.clear();
  transparent_.clear();
  casters_.clear();
  // The same limit serves as the far clip in render() and the end of the fog in setLitUniforms;
  // keep the three in step.
  const float range = std::min(scene.camera.farClip, quality.drawDistance);
  for (const MeshDraw& d : scene.meshes) {
    // The scale stands on the right so that size applies along the object's own axes, before its
    // rotation.
    const Mat4 model = d.world * glm::scale(Mat4(1.0f), d.size);
    const Vec3 centre(model[3]);
    const float distance = glm::distance(centre, scene.camera.position), radius = boundingRadius(model);
    // Measured to the near side of the sphere, so a large mesh stays while part of it may be in
    // range. Casters are dropped by this as well.
    if (distance - radius > range) continue;
    // The two alphas multiply: 0.5 on the object and 0.5 on the material give 0.25. The threshold
    // just below 1 lets rounding errors still count as opaque.
    const float alpha = d.color.a * (d.material ? d.material->color.a : 1.0f);
    const Visible v{&d, &meshFor(d, model, scene.camera.position), model, distance};
    // Tested before the view check, since a mesh outside the view can still throw its shadow into
    // it.
    if (alpha >= 0.999f && lightVp && castsShadow(d.shape) && sphereInView(*lightVp, centre, radius))
      casters_.push_back(v);
    if (!sphereInView(viewProj, centre, radius)) continue;
    (alpha < 0.999f ? transparent_ : opaque_).push_back(v);
  }
  // One run per mesh, near to far within it, so that the depth test rejects hidden pixels early.
  auto byMesh = [](const Visible& a, const Visible& b) {
    return a.mesh != b.mesh ? a.mesh < b.mesh : a.distance < b.distance;
  };
  // runsOf merges only neighbours with the same mesh, so this order is what makes one call per
  // mesh possible.
  std::sort(opaque_.begin(), opaque_.end(), byMesh);
  // The casters' order also enters the ShadowKey, which compares them one by one.
  std::sort(casters_.begin(), casters_.end(), byMesh);
  // Blending needs the farthest first, whatever the mesh. The stable sort keeps scene order at
  // equal distances, so overlapping surfaces do not swap between frames.
  std::stable_sort(transparent_.begin(), transparent_.end(),
                   [](const Visible& a, const Visible& b) { return a.distance > b.distance; });
  drawCount_ = int(opaque_.size() + transparent_.size());
  triangleCount_ = 0;
  for (const auto* list : {&opaque_, &transparent_})
    for (const Visible& v : *list) triangleCount_ += v.mesh->indexCount() / 3;
}

Mat4 SceneRenderer::lightViewProj(const RenderScene& scene, const LightDraw& light,
                                  const QualityProfile& quality) const {
  // Half the width of the square the shadow map covers. With 50 m the square is 100 m wide and
  // centred 20 m ahead of the camera, since more of it is needed in front than behind.
  const float reach = quality.shadowDistance;
  const Vec3 forward = scene.camera.rotation * Vec3(0, 0, 1);
  Vec3 centre = scene.camera.position + forward * (reach * 0.4f);
  // The direction must not be zero, as it is divided by its length.
  const Vec3 dir = glm::normalize(light.direction);
  // lookAt breaks down when up is parallel to the view direction, so a nearly vertical light takes
  // Z instead.
  const Vec3 up = std::abs(dir.y) > 0.99f ? Vec3(0, 0, 1) : Vec3(0, 1, 0);
  Mat4 view = glm::lookAtLH(centre - dir * (reach * 2.0f), centre, up);
  // Snap the centre to whole texels so shadows do not shimmer as the camera moves.
  const float texel = 2.0f * reach / float(quality.shadowMapSize);
  Vec4 origin = view * Vec4(centre, 1.0f);
  view = glm::translate(Mat4(1.0f), Vec3(std::round(origin.x / texel) * texel - origin.x,
                                         std::round(origin.y / texel) * texel - origin.y, 0)) *
         view;
  // The eye stands 2 * reach before the centre and the depth runs to 4 * reach, so casters up to
  // about 2 * reach towards the light are still caught.
  return glm::orthoLH_NO(-reach, reach, -reach, reach, 0.1f, reach * 4.0f) * view;
}

// The steps depend on each other: the lists feed the instance buffer, which both mesh passes read.
// The mask goes between beginScene and litPass, whose depth test has to meet it.
void SceneRenderer::render(const RenderScene& scene, const QualityProfile& quality, FrameTarget& target,
                           const std::vector<Vec4>& hidden) {
  // Index of the first shadow-casting light, or -1 for none. Only the first two lights are looked
  // at, because setLitUniforms passes no more to the shader.
  int shadowLight = -1;
  for (size_t i = 0; i < scene.lights.size() && i < 2; ++i)
    if (scene.lights[i].shadows && quality.shadows && shadowLight < 0) shadowLight = int(i);
  Mat4 lightVp(1.0f);
  if (shadowLight >= 0) lightVp = lightViewProj(scene, scene.lights[size_t(shadowLight)], quality);
  // A target of height 0 would otherwise divide by zero.
  const float aspect = float(target.width()) / float(std::max(target.height(), 1));
  const float farClip = std::min(scene.camera.farClip, quality.drawDistance);
  // The far plane is kept at least 0.1 m beyond the near one; equal planes would make the
  // projection divide by zero.
  const Mat4 proj = glm::perspectiveLH_NO(glm::radians(scene.camera.fov), aspect, scene.camera.nearClip,
                                          std::max(farClip, scene.camera.nearClip + 0.1f));
  const Mat4 viewProj = proj * viewMatrix(scene.camera);
  collectVisible(scene, quality, viewProj, shadowLight >= 0 ? &lightVp : nullptr);
  fillInstances();
  // Without a depth program the frame goes on unshadowed; the casters already in the instance
  // buffer are just not drawn.
  if (shadowLight >= 0 && !shadowPass(lightVp, quality.shadowMapSize)) shadowLight = -1;
  target.beginScene(scene.sky);
  maskHidden(hidden, target.width(), target.height());
  litPass(scene, quality, viewProj, lightVp, shadowLight);
  particlePass(scene, viewProj, target.height());
}

void SceneRenderer::fillInstances() {
  instances_.clear();
  auto add = [this](const Visible& v) {
    const MeshDraw& d = *v.draw;
    const RenderMaterial* m = d.material;
    // Normals need the inverse transpose to stay perpendicular under uneven scaling: a mesh
    // stretched to 2 along x has its normals' x halved. Without a material the colours stay the
    // draw's own, with pattern 0 and scale 1.
    instances_.push_back({v.model, glm::mat3(glm::transpose(glm::inverse(v.model))),
                          d.color * (m ? m->color : Color(1)), d.color * (m ? m->color2 : Color(1)),
                          Vec4(m ? float(int(m->pattern)) : 0.0f, m ? m->scale : 1.0f, d.patternOffset), d.freshShade});
  };
  for (const Visible& v : opaque_) add(v);
  for (const Visible& v : transparent_) add(v);
  for (const Visible& v : casters_) add(v);
  runsOf(opaque_, 0, opaqueRuns_);
  // With 10 opaque and 3 transparent meshes the casters start at instance 13. Transparent meshes
  // get no runs, as litPass draws them singly.
  runsOf(casters_, int(opaque_.size() + transparent_.size()), casterRuns_);
  glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(instances_.size() * sizeof(Instance)), instances_.data(), GL_STREAM_DRAW);
}

// Expects a list sorted by mesh, then near to far. Meshes A, A, B with base 13 become a run of 2
// from 13 and a run of 1 from 15.
void SceneRenderer::runsOf(const std::vector<Visible>& list, int base, std::vector<Run>& runs) {
  runs.clear();
  for (size_t i = 0; i < list.size(); ++i) {
    const Visible& v = list[i];
    // The first of a run is its closest, so its distance becomes the run's nearest.
    if (runs.empty() || runs.back().mesh != v.mesh)
      runs.push_back({v.mesh, v.draw->shape == MeshShape::Plane, base + int(i), 0, v.distance, false});
    ++runs.back().count;
    // One patterned instance puts the whole run on the patterned program.
    runs.back().patterned = runs.back().patterned || patterned(*v.draw);
  }
  std::sort(runs.begin(), runs.end(), [](const Run& a, const Run& b) { return a.nearest < b.nearest; });
}

void SceneRenderer::drawRun(const Run& run, bool lit) {
  run.mesh->bind();
  glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
  // OpenGL 3.3 cannot start an instanced draw at a given instance, so the attributes are pointed
  // at the run's first one instead.
  const size_t base = size_t(run.first) * sizeof(Instance);
  auto attribute = [base](GLuint location, GLint size, size_t offset) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, sizeof(Instance), (void*)(base + offset));
    glVertexAttribDivisor(location, 1);
  };
  // A matrix attribute takes one location per column: the model fills 3 to 6, the normal matrix
  // below 7 to 9.
  for (GLuint c = 0; c < 4; ++c) attribute(3 + c, 4, offsetof(Instance, model) + c * sizeof(Vec4));
  if (lit) {
    for (GLuint c = 0; c < 3; ++c) attribute(7 + c, 3, offsetof(Instance, normal) + c * sizeof(Vec3));
    attribute(10, 4, offsetof(Instance, color));
    attribute(11, 4, offsetof(Instance, color2));
    attribute(12, 4, offsetof(Instance, pattern));
    attribute(13, 1, offsetof(Instance, freshShade));
  } else {
    // An earlier lit draw of this mesh may have left these enabled; the depth pass feeds only the
    // model matrix.
    for (GLuint location = 7; location <= 13; ++location) glDisableVertexAttribArray(location);
  }
  // Planes are seen from both sides.
  if (run.twoSided && lit) glDisable(GL_CULL_FACE);
  run.mesh->drawInstances(run.count);
  // Only for lit runs: shadowPass keeps culling off throughout, and turning it on here would
  // change the runs after this one.
  if (run.twoSided && lit) glEnable(GL_CULL_FACE);
}

bool SceneRenderer::ready(ShaderProgram& program, const char* vertexSource, const char* fragmentSource) {
  if (program.id()) return true;
  // A failed program is remembered by its address, so it is neither rebuilt nor logged again every
  // frame.
  if (failed_.count(&program)) return false;
  std::string error;
  if (program.build(vertexSource, fragmentSource, error)) return true;
  Log::line("renderer: " + error + "; that pass is not drawn");
  failed_.insert(&program);
  return false;
}

// Builds this frame's key in nextShadowKey_ and compares it with the one last drawn. After false
// the caller must redraw the map, because the new key may already have been taken over.
bool SceneRenderer::shadowMapCurrent(const Mat4& lightVp, int size) {
  ShadowKey& key = nextShadowKey_;
  key.lightViewProj = lightVp;
  key.size = size;
  key.casters.clear();
  for (const Visible& v : casters_) {
    if (v.draw->gpu) {  // a mesh of its own may have changed inside: always drawn
      // The map about to be drawn matches no key. Clearing it stops a later frame from matching
      // the older key and keeping this map.
      shadowKey_ = {};
      return false;
    }
    key.casters.emplace_back(v.mesh, v.model);
  }
  if (shadowMap_.size() == size && key == shadowKey_) return true;
  // Swapping instead of copying lets both caster vectors keep their memory.
  std::swap(shadowKey_, key);
  return false;
}

bool SceneRenderer::shadowPass(const Mat4& lightVp, int size) {
  if (!ready(depth_, Shaders::depthVertex, Shaders::depthFragment)) return false;
  if (shadowMapCurrent(lightVp, size)) return true;
  ++shadowMapDraws_;
  shadowMap_.begin(size);
  glEnable(GL_DEPTH_TEST);
  // Both sides of a mesh write depth, whatever way its triangles are wound.
  glDisable(GL_CULL_FACE);
  glEnable(GL_POLYGON_OFFSET_FILL);
  // Pushes the stored depth away from the light, more on slopes, so lit surfaces do not shadow
  // themselves in stripes.
  glPolygonOffset(1.5f, 2.0f);
  depth_.use();
  depth_.set("uLightViewProj", lightVp);
  for (const Run& run : casterRuns_) drawRun(run, false);  // the ground receives only
  glDisable(GL_POLYGON_OFFSET_FILL);
  return true;
}

bool SceneRenderer::patterned(const MeshDraw& draw) {
  return draw.material && draw.material->pattern != MaterialPattern::Solid;
}

// The lit source with the parts a variant leaves out defined away, after the #version line.
std::string SceneRenderer::litSource(int variant) {
  const std::string full = Shaders::litFragment;
  const size_t line = full.find('\n') + 1;
  // Variant 10 (WithPatterns and OneLight), for example, gets NO_SHADOWS and ONE_LIGHT.
  std::string defines;
  if (!(variant & WithShadows)) defines += "#define NO_SHADOWS\n";
  if (!(variant & WithPatterns)) defines += "#define NO_PATTERNS\n";
  if (variant & SoftShadows) defines += "#define SOFT_SHADOWS\n";
  if (variant & OneLight) defines += "#define ONE_LIGHT\n";
  return full.substr(0, line) + defines + full.substr(line);
}

// Null sends the caller to the full program, so unlike with ready() a failure loses no meshes.
ShaderProgram* SceneRenderer::litVariant(int variant) {
  ShaderProgram& program = lit_[variant];
  if (program.id()) return &program;
  if (failed_.count(&program)) return nullptr;
  std::string error;
  if (program.build(Shaders::litVertex, litSource(variant).c_str(), error)) return &program;
  Log::line("renderer: " + error + "; its meshes are drawn by the full lit program");
  failed_.insert(&program);
  return nullptr;
}

void SceneRenderer::setLitUniforms(ShaderProgram& program, const RenderScene& scene, const QualityProfile& quality,
                                   const Mat4& viewProj, const Mat4& lightVp, int shadowLight) {
  program.set("uViewProj", viewProj);
  program.set("uLightViewProj", lightVp);
  // Two is the size of the name arrays below; further lights are ignored.
  const int count = int(std::min<size_t>(scene.lights.size(), 2));
  program.set("uLightCount", count);
  static const char* const dirs[] = {"uLightDir[0]", "uLightDir[1]"};
  static const char* const colors[] = {"uLightColor[0]", "uLightColor[1]"};
  for (int i = 0; i < count; ++i) {
    const LightDraw& l = scene.lights[size_t(i)];
    program.set(dirs[i], glm::normalize(l.direction));
    program.set(colors[i], Vec3(l.color) * l.intensity);
  }
  program.set("uShadowLight", shadowLight);
  // The maximum guards the division for a quality level whose map size is 0.
  program.set("uShadowTexel", 1.0f / float(std::max(quality.shadowMapSize, 1)));
  // Texture unit 0, where litPass binds the map.
  program.set("uShadowMap", 0);
  program.set("uAmbient", Vec3(scene.ambient));
  program.set("uCameraPos", scene.camera.position);
  program.set("uFogColor", Vec3(scene.sky));
  const float range = std::min(scene.camera.farClip, quality.drawDistance);
  // A range of 1000 m has fog from 600 m, full at 1000 m. As the fog has the sky's colour, meshes
  // fade out before collectVisible drops them.
  program.set("uFogStart", range * 0.6f);
  program.set("uFogEnd", range);
}

void SceneRenderer::litPass(const RenderScene& scene, const QualityProfile& quality, const Mat4& viewProj,
                            const Mat4& lightVp, int shadowLight) {
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  // GL's default front is counter-clockwise; a mesh wound that way would show its inside here.
  glFrontFace(GL_CW);
  glCullFace(GL_BACK);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, shadowLight >= 0 ? shadowMap_.texture() : 0);
  // Each variant used gets this frame's uniforms once; a variant that does not build falls
  // back to the full program.
  bool set[LitVariants] = {};
  ShaderProgram* current = nullptr;
  auto use = [&](bool withPattern) {
    // Shadows, pattern, soft filter and a single light add up to 1 + 2 + 4 + 8 = 15. A scene
    // without lights also takes the one-light variant, with uLightCount at 0.
    int variant = fullProgramOnly_ ? WithShadows | WithPatterns
                                   : (shadowLight >= 0 ? WithShadows : 0) | (withPattern ? WithPatterns : 0);
    if ((variant & WithShadows) && quality.shadowFilterTaps > 0) variant |= SoftShadows;
    if (!fullProgramOnly_ && scene.lights.size() < 2) variant |= OneLight;
    ShaderProgram* program = litVariant(variant);
    // The variant changes along with the program, so the set flag below is the full program's and
    // its uniforms are not sent twice.
    if (!program) program = &lit_[Full], variant = Full;
    // Runs are ordered by distance, not by program, so neighbours often share one and skip the
    // switch.
    if (program == current) return;
    program->use();
    current = program;
    if (!set[variant]) setLitUniforms(*program, scene, quality, viewProj, lightVp, shadowLight);
    set[variant] = true;
  };
  glDisable(GL_BLEND);
  for (const Run& run : opaqueRuns_) {
    use(run.patterned);
    drawRun(run, true);
  }
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  // Transparent meshes are still hidden by opaque ones but write no depth, so they cannot cut out
  // what is blended after them.
  glDepthMask(GL_FALSE);
  // Far to near, one at a time.
  const int firstTransparent = int(opaque_.size());
  for (size_t i = 0; i < transparent_.size(); ++i) {
    const Visible& v = transparent_[i];
    use(patterned(*v.draw));
    // Instance firstTransparent + i is this mesh because fillInstances added the list in the same
    // order.
    drawRun({v.mesh, v.draw->shape == MeshShape::Plane, firstTransparent + int(i), 1, v.distance, false}, true);
  }
  glBindVertexArray(0);
  // Must be restored: glClear leaves the depth buffer untouched while depth writes are off.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

// The depth test then rejects every fragment there before it is lit.
void SceneRenderer::maskHidden(const std::vector<Vec4>& hidden, int width, int height) {
  // If the mask program does not build, the covered area is simply drawn in full.
  if (hidden.empty() || !ready(mask_, Shaders::maskVertex, Shaders::depthFragment)) return;
  if (!maskVao_) {
    glGenVertexArrays(1, &maskVao_);
    glGenBuffers(1, &maskVbo_);
    glBindVertexArray(maskVao_);
    glBindBuffer(GL_ARRAY_BUFFER, maskVbo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vec2), nullptr);
  }
  // Six corners, two triangles, per rectangle: (0, 0, 100, 50) gives (0,0) (100,0) (0,50) and
  // (0,50) (100,0) (100,50).
  maskCorners_.clear();
  for (const Vec4& r : hidden)
    maskCorners_.insert(maskCorners_.end(), {{r.x, r.y}, {r.z, r.y}, {r.x, r.w}, {r.x, r.w}, {r.z, r.y}, {r.z, r.w}});
  glBindVertexArray(maskVao_);
  glBindBuffer(GL_ARRAY_BUFFER, maskVbo_);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(maskCorners_.size() * sizeof(Vec2)), maskCorners_.data(), GL_STREAM_DRAW);
  mask_.use();
  mask_.set("uScreen", Vec2(float(width), float(height)));
  glDisable(GL_CULL_FACE);
  glEnable(GL_DEPTH_TEST);
  // Writes the mask's depth whatever is there already. litPass sets the comparison back to
  // GL_LEQUAL, so it has to run after this.
  glDepthFunc(GL_ALWAYS);
  glDepthMask(GL_TRUE);
  // Only depth is written; the colour there stays as beginScene left it.
  glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
  glDrawArrays(GL_TRIANGLES, 0, GLsizei(maskCorners_.size()));
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glBindVertexArray(0);
}

// Runs after litPass and relies on its depth test still being on, so that opaque meshes hide the
// particles behind them. At 1080 pixels and a 60 degree fov the scale is 540 / tan(30°), about
// 935: a 0.2 m particle 10 m away is about 19 pixels wide.
void SceneRenderer::particlePass(const RenderScene& scene, const Mat4& viewProj, int targetHeight) {
  if (scene.particles.empty() || !ready(particles_, Shaders::particleVertex, Shaders::particleFragment)) return;
  // Without this GL ignores the point size computed by the vertex shader.
  glEnable(GL_PROGRAM_POINT_SIZE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  // Particles are blended in the scene's order, unsorted; if they wrote depth, a near one drawn
  // first would cut out those behind it.
  glDepthMask(GL_FALSE);
  particles_.use();
  particles_.set("uViewProj", viewProj);
  // A particle of size s at distance d covers s / d / tan(fov/2) half-heights of the screen.
  particles_.set("uPixelsPerMetre", 0.5f * targetHeight / std::tan(glm::radians(scene.camera.fov) * 0.5f));
  glBindVertexArray(particleVao_);
  glBindBuffer(GL_ARRAY_BUFFER, particleVbo_);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(scene.particles.size() * sizeof(ParticleDraw)), scene.particles.data(),
               GL_STREAM_DRAW);
  glDrawArrays(GL_POINTS, 0, GLsizei(scene.particles.size()));
  glBindVertexArray(0);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

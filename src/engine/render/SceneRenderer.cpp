#include "engine/render/SceneRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/Shaders.h"

namespace {

Mat4 viewMatrix(const CameraDraw& c) {
  const Mat4 world = glm::translate(Mat4(1.0f), c.position) * glm::mat4_cast(c.rotation);
  return glm::inverse(world);
}

// Radius of the sphere around the unit box after the model transform.
float boundingRadius(const Mat4& model) {
  const float sx = glm::length(Vec3(model[0])), sy = glm::length(Vec3(model[1])), sz = glm::length(Vec3(model[2]));
  return 0.5f * std::sqrt(sx * sx + sy * sy + sz * sz);
}

}  // namespace

SceneRenderer::~SceneRenderer() {
  if (particleVbo_) glDeleteBuffers(1, &particleVbo_);
  if (particleVao_) glDeleteVertexArrays(1, &particleVao_);
}

bool SceneRenderer::init(std::string& error) {
  if (!lit_.build(Shaders::litVertex, Shaders::litFragment, error) ||
      !depth_.build(Shaders::depthVertex, Shaders::depthFragment, error) ||
      !particles_.build(Shaders::particleVertex, Shaders::particleFragment, error))
    return false;
  const std::pair<MeshShape, MeshGeometry> shapes[] = {
      {MeshShape::Box, MeshGeometry::box()},         {MeshShape::Cylinder, MeshGeometry::cylinder()},
      {MeshShape::Sphere, MeshGeometry::sphere()},   {MeshShape::Plane, MeshGeometry::plane()},
      {MeshShape::Heightfield, MeshGeometry::heightfield()}};
  for (const auto& [shape, geometry] : shapes) {
    auto mesh = std::make_unique<GpuMesh>();
    mesh->upload(geometry);
    unitMeshes_[shape] = std::move(mesh);
  }
  glGenVertexArrays(1, &particleVao_);
  glGenBuffers(1, &particleVbo_);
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

const GpuMesh& SceneRenderer::meshFor(const MeshDraw& draw) {
  if (draw.gpu) return *draw.gpu;
  if (draw.shape != MeshShape::Capsule) return *unitMeshes_.at(draw.shape);
  // The hemispheres stay round: their radius follows the thinner horizontal side.
  const float radius = std::min(draw.size.x, draw.size.z) * 0.5f / std::max(draw.size.y, 1e-4f);
  const int key = std::clamp(int(std::lround(radius * 64)), 1, 32);
  auto& mesh = capsules_[key];
  if (!mesh) {
    mesh = std::make_unique<GpuMesh>();
    mesh->upload(MeshGeometry::capsule(key / 64.0f));
  }
  return *mesh;
}

void SceneRenderer::collectVisible(const RenderScene& scene, const QualityProfile& quality) {
  opaque_.clear();
  transparent_.clear();
  const float range = std::min(scene.camera.farClip, quality.drawDistance);
  for (const MeshDraw& d : scene.meshes) {
    const Mat4 model = d.world * glm::scale(Mat4(1.0f), d.size);
    const float distance = glm::distance(Vec3(model[3]), scene.camera.position);
    if (distance - boundingRadius(model) > range) continue;
    const float alpha = d.color.a * (d.material ? d.material->color.a : 1.0f);
    (alpha < 0.999f ? transparent_ : opaque_).push_back({&d, model, distance});
  }
  std::sort(transparent_.begin(), transparent_.end(),
            [](const Visible& a, const Visible& b) { return a.distance > b.distance; });
  drawCount_ = int(opaque_.size() + transparent_.size());
}

Mat4 SceneRenderer::lightViewProj(const RenderScene& scene, const LightDraw& light,
                                  const QualityProfile& quality) const {
  const float reach = quality.shadowDistance;
  const Vec3 forward = scene.camera.rotation * Vec3(0, 0, 1);
  Vec3 centre = scene.camera.position + forward * (reach * 0.4f);
  const Vec3 dir = glm::normalize(light.direction);
  const Vec3 up = std::abs(dir.y) > 0.99f ? Vec3(0, 0, 1) : Vec3(0, 1, 0);
  Mat4 view = glm::lookAtLH(centre - dir * (reach * 2.0f), centre, up);
  // Snap the centre to whole texels so shadows do not shimmer as the camera moves.
  const float texel = 2.0f * reach / float(quality.shadowMapSize);
  Vec4 origin = view * Vec4(centre, 1.0f);
  view = glm::translate(Mat4(1.0f), Vec3(std::round(origin.x / texel) * texel - origin.x,
                                         std::round(origin.y / texel) * texel - origin.y, 0)) * view;
  return glm::orthoLH_NO(-reach, reach, -reach, reach, 0.1f, reach * 4.0f) * view;
}

void SceneRenderer::render(const RenderScene& scene, const QualityProfile& quality, FrameTarget& target) {
  collectVisible(scene, quality);
  int shadowLight = -1;
  for (size_t i = 0; i < scene.lights.size() && i < 2; ++i)
    if (scene.lights[i].shadows && quality.shadows && shadowLight < 0) shadowLight = int(i);
  Mat4 lightVp(1.0f);
  if (shadowLight >= 0) {
    lightVp = lightViewProj(scene, scene.lights[size_t(shadowLight)], quality);
    shadowPass(lightVp, quality.shadowMapSize);
  }
  target.beginScene(scene.sky);
  const float aspect = float(target.width()) / float(std::max(target.height(), 1));
  const float farClip = std::min(scene.camera.farClip, quality.drawDistance);
  const Mat4 proj = glm::perspectiveLH_NO(glm::radians(scene.camera.fov), aspect, scene.camera.nearClip,
                                          std::max(farClip, scene.camera.nearClip + 0.1f));
  const Mat4 viewProj = proj * viewMatrix(scene.camera);
  litPass(scene, quality, viewProj, lightVp, shadowLight);
  particlePass(scene, viewProj, target.height());
}

void SceneRenderer::shadowPass(const Mat4& lightVp, int size) {
  shadowMap_.begin(size);
  glEnable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(1.5f, 2.0f);
  depth_.use();
  depth_.set("uLightViewProj", lightVp);
  for (const Visible& v : opaque_) {
    if (v.draw->shape == MeshShape::Plane || v.draw->shape == MeshShape::Heightfield) continue;  // ground receives only
    depth_.set("uModel", v.model);
    meshFor(*v.draw).draw();
  }
  glDisable(GL_POLYGON_OFFSET_FILL);
}

void SceneRenderer::litPass(const RenderScene& scene, const QualityProfile& quality, const Mat4& viewProj,
                            const Mat4& lightVp, int shadowLight) {
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glFrontFace(GL_CW);
  glCullFace(GL_BACK);
  lit_.use();
  lit_.set("uViewProj", viewProj);
  lit_.set("uLightViewProj", lightVp);
  const int count = int(std::min<size_t>(scene.lights.size(), 2));
  lit_.set("uLightCount", count);
  for (int i = 0; i < count; ++i) {
    const LightDraw& l = scene.lights[size_t(i)];
    const std::string index = "[" + std::to_string(i) + "]";
    lit_.set(("uLightDir" + index).c_str(), glm::normalize(l.direction));
    lit_.set(("uLightColor" + index).c_str(), Vec3(l.color) * l.intensity);
  }
  lit_.set("uShadowLight", shadowLight);
  lit_.set("uShadowTaps", quality.shadowFilterTaps);
  lit_.set("uShadowTexel", 1.0f / float(std::max(quality.shadowMapSize, 1)));
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, shadowLight >= 0 ? shadowMap_.texture() : 0);
  lit_.set("uShadowMap", 0);
  lit_.set("uAmbient", Vec3(scene.ambient));
  lit_.set("uCameraPos", scene.camera.position);
  lit_.set("uFogColor", Vec3(scene.sky));
  const float range = std::min(scene.camera.farClip, quality.drawDistance);
  lit_.set("uFogStart", range * 0.6f);
  lit_.set("uFogEnd", range);
  glDisable(GL_BLEND);
  for (const Visible& v : opaque_) drawMesh(v);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  for (const Visible& v : transparent_) drawMesh(v);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

void SceneRenderer::drawMesh(const Visible& v) {
  const MeshDraw& d = *v.draw;
  const RenderMaterial* m = d.material;
  lit_.set("uModel", v.model);
  lit_.set("uNormalMatrix", glm::mat3(glm::transpose(glm::inverse(v.model))));
  lit_.set("uColor", d.color * (m ? m->color : Color(1)));
  lit_.set("uColor2", d.color * (m ? m->color2 : Color(1)));
  lit_.set("uPattern", m ? int(m->pattern) : 0);
  lit_.set("uPatternScale", m ? m->scale : 1.0f);
  lit_.set("uPatternOffset", d.patternOffset);
  lit_.set("uFreshShade", d.freshShade);
  // Planes are seen from both sides.
  if (d.shape == MeshShape::Plane) glDisable(GL_CULL_FACE);
  meshFor(d).draw();
  if (d.shape == MeshShape::Plane) glEnable(GL_CULL_FACE);
}

void SceneRenderer::particlePass(const RenderScene& scene, const Mat4& viewProj, int targetHeight) {
  if (scene.particles.empty()) return;
  glEnable(GL_PROGRAM_POINT_SIZE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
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

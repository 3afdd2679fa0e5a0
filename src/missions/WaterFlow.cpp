#include "missions/WaterFlow.h"

#include "platform/MeshRenderer.h"
#include "platform/Registry.h"
#include "platform/SceneObject.h"
#include "platform/Time.h"

namespace {
// Writes the texture offset where the renderer has one (the field arrives with the texture
// scroll support of the renderer); until then the offset is only kept by WaterFlow.
template <class R>
void applyTextureOffset(R& renderer, Vec2 offset) {
  if constexpr (requires { renderer.textureOffset = offset; }) renderer.textureOffset = offset;
}
}  // namespace

void WaterFlow::update() {
  MeshRenderer* renderer = getComponent<MeshRenderer>();
  if (!renderer) return;
  const float t = static_cast<float>(Time::time());
  offset_ = Vec2(t * m_SpeedU, t * m_SpeedV);
  applyTextureOffset(*renderer, offset_);
}

void WaterFlow::describe(ClassBuilder<WaterFlow>& c) {
  c.field("m_SpeedU", &WaterFlow::m_SpeedU).field("m_SpeedV", &WaterFlow::m_SpeedV);
}

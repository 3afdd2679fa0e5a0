/*
 * Three independent components that share no state. One derives a texture offset from the clock on
 * each update, one uses a class-wide flag to let a single object outlive scene loads, and one maps
 * key presses to time scales.
 */
#include "missions/SceneUtilities.h"

#include <utility>

#include "platform/Log.h"
#include "platform/MeshRenderer.h"
#include "platform/Registry.h"
#include "platform/SceneObject.h"
#include "platform/Time.h"

namespace {
// Writes the texture offset where the renderer has one (the field arrives with the texture
// scroll support of the renderer); until then the offset is only kept by WaterFlow.
template <class R> void applyTextureOffset(R& renderer, Vec2 offset) {
  // The test is made at compile time for each renderer type; being in a template, the assignment
  // is dropped where the member does not exist, and the call then does nothing.
  if constexpr (requires { renderer.textureOffset = offset; }) renderer.textureOffset = offset;
}
}  // namespace

// ---------------------------------------------------------------- WaterFlow

void WaterFlow::update() {
  MeshRenderer* renderer = getComponent<MeshRenderer>();
  if (!renderer) return;
  const float t = static_cast<float>(Time::time());
  // Computed from absolute time instead of being accumulated, so uneven frames cause no drift.
  // With the default speeds, t = 10 gives (1, -1).
  offset_ = Vec2(t * m_SpeedU, t * m_SpeedV);
  applyTextureOffset(*renderer, offset_);
}

void WaterFlow::describe(ClassBuilder<WaterFlow>& c) {
  c.field("m_SpeedU", &WaterFlow::m_SpeedU).field("m_SpeedV", &WaterFlow::m_SpeedV);
}

// ---------------------------------------------------------------- DontDestroyOnLoad

void DontDestroyOnLoad::awake() {
  Log::line("Dont destroy : " + object().name());
  // The flag is class-wide and is not reset here, so a copy created by loading the same scene
  // again takes the destroy branch.
  if (!created) {
    SceneObject::dontDestroyOnLoad(object());
    created = true;
  } else {
    SceneObject::destroy(object());
  }
}

void DontDestroyOnLoad::describe(ClassBuilder<DontDestroyOnLoad>& c) {
  c.classField("created", &DontDestroyOnLoad::created);
}

// ---------------------------------------------------------------- KeyPressPaused

void KeyPressPaused::update() {
  // Table order is priority: if the keys for 0 and 1 go down in the same frame, the scale becomes
  // 0 and the loop returns.
  const std::pair<int, float> speeds[] = {
      {motionSlow0, 0.0f}, {motionSlow1, 0.05f}, {motionMedium, 0.3f}, {motionFast, 1.0f}};
  for (const auto& [key, scale] : speeds) {
    if (Input::getKeyDown(key)) {
      Time::setTimeScale(scale);
      return;
    }
  }
}

void KeyPressPaused::describe(ClassBuilder<KeyPressPaused>& c) {
  c.field("motionSlow0", &KeyPressPaused::motionSlow0)
      .field("motionSlow1", &KeyPressPaused::motionSlow1)
      .field("motionMedium", &KeyPressPaused::motionMedium)
      .field("motionFast", &KeyPressPaused::motionFast);
}

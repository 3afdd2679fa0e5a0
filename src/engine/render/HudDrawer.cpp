#include "engine/render/HudDrawer.h"

#include <algorithm>
#include <cmath>

#include "engine/runtime/World.h"
#include "platform/HudMarker.h"
#include "platform/HudMarkerManager.h"
#include "platform/SceneObject.h"

namespace {

Vec3 distanceOrigin(const World& world, const CameraDraw& camera) {
  for (SceneObject* root : world.roots())
    if (root->activeInHierarchy() && root->compareTag("Player")) return root->position();
  return camera.position;
}

}  // namespace

void HudDrawer::draw(const World& world, const CameraDraw& camera, const Mat4& viewProj, int width, int height,
                     float scale) {
  if (!HudMarkerManager::globalDrawing()) return;
  const Vec3 from = distanceOrigin(world, camera);
  const float icon = 48.0f * scale, margin = 40.0f * scale;
  for (HudMarker* marker : world.findAll<HudMarker>()) {
    if (!marker->shown || !marker->enabled()) continue;
    const Vec3 at = marker->object().position();
    Vec4 clip = viewProj * Vec4(at, 1.0f);
    // Behind the camera the marker sticks to the bottom edge on the side it lies.
    const bool behind = clip.w <= 0.0f;
    Vec2 ndc = behind ? Vec2(clip.x >= 0 ? -1.0f : 1.0f, -1.0f) : Vec2(clip.x, clip.y) / clip.w;
    Vec2 screen((ndc.x * 0.5f + 0.5f) * width, (0.5f - ndc.y * 0.5f) * height);
    screen = glm::clamp(screen, Vec2(margin), Vec2(width - margin, height - margin));
    UiQuad q;
    q.pivot = screen;
    q.rect = {-icon / 2, -icon, icon / 2, 0};  // the pin's tip points at the place
    const GpuTexture pin = textures_.sprite("marker");
    q.texture = pin.id;
    q.color = q.texture ? Color(1) : Color(1, 0.8f, 0.1f, 1);
    if (pin.id)
      painter_.draw(q, "sprite:marker", pin.width, pin.height);
    else
      painter_.draw(q);
    const int metres = int(std::lround(glm::distance(from, at)));
    const std::string caption =
        marker->label.empty() ? std::to_string(metres) + " m" : marker->label + "  " + std::to_string(metres) + " m";
    const int pixels = std::max(8, int(18 * scale));
    const GpuTexture t = text_.render(caption, pixels, 0);
    if (!t.id) continue;
    UiQuad label;
    label.pivot = screen;
    label.rect = {-t.width / 2.0f, 2, t.width / 2.0f, 2.0f + t.height};
    label.texture = t.id;
    painter_.draw(label, "text:" + std::to_string(pixels) + ":0:" + caption, t.width, t.height);
  }
}

/*
 * Draws the HUD markers in two passes. The first collects a clip position, a caption and a
 * rendered label for each visible marker; the second draws what the placement step made of them.
 * All markers are placed in one call, which gets every label size together with the areas to keep
 * out of. Icons fall back to a flat yellow quad when their sprite has no texture.
 */
#include "engine/render/HudDrawer.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/runtime/World.h"
#include "platform/HudMarker.h"
#include "platform/HudMarkerManager.h"
#include "platform/SceneObject.h"

namespace {

Vec3 distanceOrigin(const World& world, const CameraDraw& camera) {
  // Only root objects are looked at, so a tagged child is not found; the first active match wins.
  for (SceneObject* root : world.roots())
    if (root->activeInHierarchy() && root->compareTag("Player")) return root->position();
  return camera.position;
}

}  // namespace

void HudDrawer::draw(const World& world, const CameraDraw& camera, const Mat4& viewProj, int width, int height,
                     float scale) {
  if (!HudMarkerManager::globalDrawing()) return;
  const Vec3 from = distanceOrigin(world, camera);
  const float icon = 48.0f * scale, margin = 12.0f * scale;
  // Text never gets smaller than 8 pixels: at scale 0.25, 18 * 0.25 truncates to 4 and is raised
  // to 8.
  const int pixels = std::max(8, int(18 * scale));
  // These four lists run in parallel: index i is the same marker in each, and in the placements
  // below. A marker must be skipped before anything is added to one of them.
  std::vector<Vec4> clips;
  std::vector<Vec2> sizes;
  std::vector<std::string> captions;
  std::vector<GpuTexture> labels;
  for (HudMarker* marker : world.findAll<HudMarker>()) {
    if (!marker->shown || !marker->enabled()) continue;
    const Vec3 at = marker->object().position();
    const int metres = int(std::lround(glm::distance(from, at)));
    captions.push_back(marker->label.empty() ? std::to_string(metres) + " m"
                                             : marker->label + "  " + std::to_string(metres) + " m");
    labels.push_back(text_.render(captions.back(), pixels, 0));
    // Left undivided by w, whose sign tells whether the marker is behind the camera.
    clips.push_back(viewProj * Vec4(at, 1.0f));
    sizes.emplace_back(labels.back().width, labels.back().height);
  }
  const auto placed =
      HudMarkerManager::place(clips, sizes, Vec2(width, height), HudMarkerManager::keepOut(), icon, margin);
  for (size_t i = 0; i < placed.size(); ++i) {
    drawPin(placed[i], icon);
    // Without a text texture the pin still shows, just without its caption.
    if (!labels[i].id) continue;
    UiQuad label;
    label.pivot = {placed[i].label.x, placed[i].label.y};
    // The placed label is left, top, right, bottom in screen pixels; the quad wants it relative to
    // its pivot, so the corner becomes 0, 0.
    label.rect = {0, 0, placed[i].label.z - placed[i].label.x, placed[i].label.w - placed[i].label.y};
    label.texture = labels[i].id;
    painter_.draw(label, "text:" + std::to_string(pixels) + ":0:" + captions[i], labels[i].width, labels[i].height);
  }
}

void HudDrawer::drawPin(const HudMarkerManager::Placement& p, float icon) {
  UiQuad q;
  q.pivot = p.pin;
  q.rect = {-icon / 2, -icon, icon / 2, 0};  // the pin's tip points at the place
  const GpuTexture pin = textures_.sprite("marker");
  q.texture = pin.id;
  // White leaves the sprite's own colours unchanged.
  q.color = q.texture ? Color(1) : Color(1, 0.8f, 0.1f, 1);
  if (pin.id)
    painter_.draw(q, "sprite:marker", pin.width, pin.height);
  else
    painter_.draw(q);
  if (!p.atEdge) return;
  // An arrow beside the pin, pointing the way to the marker.
  const GpuTexture arrow = textures_.sprite("marker_arrow");
  UiQuad a;
  // The pin reaches from its tip up to -icon, so half an icon up is its centre.
  a.pivot = p.pin + Vec2(0, -icon / 2);
  a.rotation = p.arrowDegrees;
  // For an icon of 48 this spans 19.2 to 52.8 pixels above the centre, starting just inside the
  // pin's top edge at 24.
  a.rect = {-icon * 0.35f, -icon * 1.1f, icon * 0.35f, -icon * 0.4f};  // out from the pin's centre
  a.texture = arrow.id;
  a.color = arrow.id ? Color(1) : Color(1, 0.8f, 0.1f, 1);
  if (arrow.id)
    painter_.draw(a, "sprite:marker_arrow", arrow.width, arrow.height);
  else
    painter_.draw(a);
}

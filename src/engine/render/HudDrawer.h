#pragma once
// Draws the shown HUD markers as screen-space waypoint icons with their label and distance,
// while the global drawing switch is on.

#include "engine/render/RenderScene.h"
#include "engine/render/TextRenderer.h"
#include "engine/render/TextureCache.h"
#include "engine/render/UiPainter.h"
#include "platform/HudMarkerManager.h"

class World;

class HudDrawer {
 public:
  HudDrawer(UiPainter& painter, TextureCache& textures, TextRenderer& text)
      : painter_(painter), textures_(textures), text_(text) {}

  // viewProj: the game camera's; distances are measured from the "Player" object when there
  // is one, else from the camera. `scale` is the UI's reference-to-screen scale.
  void draw(const World& world, const CameraDraw& camera, const Mat4& viewProj, int width, int height, float scale);

 private:
  // The pin, and at a screen edge the arrow towards its place.
  void drawPin(const HudMarkerManager::Placement& p, float icon);

  UiPainter& painter_;
  TextureCache& textures_;
  TextRenderer& text_;
};

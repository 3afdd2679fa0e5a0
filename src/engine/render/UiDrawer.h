#pragma once
// Draws the laid-out canvases: Image (sprite or colour, horizontal fill), RawImage (texture,
// also downloaded pictures) and Text, each faded by its canvas groups; and the busy spinner.

#include <set>
#include <string>

#include "engine/render/TextRenderer.h"
#include "engine/render/TextureCache.h"
#include "engine/render/UiPainter.h"
#include "platform/App.h"

class UiLayout;
struct UiNode;

class UiDrawer {
 public:
  UiDrawer(UiPainter& painter, TextureCache& textures, TextRenderer& text)
      : painter_(painter), textures_(textures), text_(text) {}

  void draw(const UiLayout& layout);
  // A ring of dots turning at the screen's centre, at the style's size; `seconds` turns it.
  void drawSpinner(int screenWidth, int screenHeight, double seconds, App::BusyStyle style);

 private:
  void drawImage(const UiNode& node);
  void drawRawImage(const UiNode& node);
  void drawText(const UiNode& node, float scale);
  GpuTexture rawTexture(const std::string& id);

  UiPainter& painter_;
  TextureCache& textures_;
  TextRenderer& text_;
  std::set<std::string> reported_;  // sprite ids already logged as missing
};

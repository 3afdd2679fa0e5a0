#pragma once
// Text labels as textures, rasterised in DejaVu Sans by the desktop backend and cached while
// in use.

#include <map>
#include <string>
#include <tuple>

#include "engine/desktop/GlyphRasteriser.h"
#include "engine/render/TextureCache.h"
#include "platform/Math.h"

class TextRenderer {
 public:
  TextRenderer() = default;
  ~TextRenderer();
  TextRenderer(const TextRenderer&) = delete;
  TextRenderer& operator=(const TextRenderer&) = delete;

  // Opens the font; false with the reason (labels are then not drawn).
  bool init(const std::string& fontPath, std::string& error);

  // White text (tint it when drawing) at `pixels` height, wrapped at wrapWidth pixels (0: no
  // wrapping). Empty text gives no texture.
  GpuTexture render(const std::string& text, int pixels, int wrapWidth);

  // Forgets labels not rendered since the previous call; call once per frame.
  void endFrame();

  static std::string defaultFontPath() { return "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"; }

 private:
  struct Entry {
    GpuTexture texture;
    bool used = true;
  };
  using Key = std::tuple<std::string, int, int>;

  GlyphRasteriser glyphs_;
  std::map<Key, Entry> cache_;
  bool ready_ = false;
};

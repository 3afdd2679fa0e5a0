/*
 * Turns laid-out UI nodes into quads for the painter. Nodes are taken in layout order, and on one
 * node the image is queued first, then the raw image, then the text, so a label lies over its
 * picture. The painter only gathers the quads, so these calls belong between its begin() and
 * end(). Pictures come from the texture cache and labels from the text renderer, while sprite ids
 * already logged are remembered from frame to frame.
 */
#include "engine/render/UiDrawer.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/UiLayout.h"
#include "engine/web/WebTextures.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/RawImage.h"
#include "platform/SceneObject.h"
#include "platform/Text.h"

void UiDrawer::draw(const UiLayout& layout) {
  for (const UiNode& node : layout.nodes()) {
    drawImage(node);
    drawRawImage(node);
    drawText(node, layout.scale());
  }
}

void UiDrawer::drawImage(const UiNode& node) {
  auto* image = node.object->getComponent<Image>();
  if (!image || !image->enabled()) return;
  UiQuad q;
  q.pivot = node.pivot;
  q.rect = node.rect;
  q.rotation = node.rotation;
  q.color = image->color;
  q.color.a *= node.alpha;
  GpuTexture sprite;
  if (!image->sprite.empty()) {
    std::string error;
    // The error is asked for only until this id has been reported, so a missing sprite is logged
    // once and not on every frame.
    sprite = textures_.sprite(image->sprite.id, reported_.count(image->sprite.id) ? nullptr : &error);
    q.texture = sprite.id;
    q.opaque = sprite.opaque;
    q.core = sprite.core;
    if (!error.empty()) {
      Log::line(error);
      reported_.insert(image->sprite.id);
    }
  }
  if (image->filled) {
    // Horizontal fill from the left: the picture is cut, not squeezed.
    const float fill = std::clamp(image->fillAmount, 0.0f, 1.0f);
    // A rect from -100 to 100 filled to 0.25 ends at -50. At fill 0 it has no width and the
    // painter drops it.
    q.rect.z = q.rect.x + (q.rect.z - q.rect.x) * fill;
    // Cutting the uv by the same share keeps the texels per pixel unchanged, so the painter does
    // not take a partly filled picture for a shrunk one.
    q.uv.z = fill;
  }
  if (sprite.id)
    painter_.draw(q, "sprite:" + image->sprite.id, sprite.width, sprite.height);
  else
    painter_.draw(q);
}

GpuTexture UiDrawer::rawTexture(const std::string& id) {
  if (WebTextures::isWebTextureId(id)) {
    auto pixels = WebTextures::find(id);
    if (!pixels) {
      textures_.release(id);  // the download was forgotten: so is its texture
      return {};
    }
    GpuTexture t = textures_.find(id);
    // The first draw after the pixels arrive uploads them; later frames find the texture in the
    // cache.
    return t.id ? t : textures_.upload(id, pixels->rgba, pixels->width, pixels->height);
  }
  return textures_.sprite(id);
}

void UiDrawer::drawRawImage(const UiNode& node) {
  auto* raw = node.object->getComponent<RawImage>();
  if (!raw || !raw->enabled()) return;
  UiQuad q;
  q.pivot = node.pivot;
  q.rect = node.rect;
  q.rotation = node.rotation;
  q.color = raw->color;
  q.color.a *= node.alpha;
  if (!raw->texture.empty()) {
    const GpuTexture t = rawTexture(raw->texture.id);
    q.texture = t.id;
    q.opaque = t.opaque;  // only a wholly opaque download hides the scene: it may be drawn shrunk
    if (!q.texture) q.color = Color(0.5f, 0.5f, 0.5f, q.color.a);  // not downloaded (yet)
  }
  painter_.draw(q);
}

void UiDrawer::drawText(const UiNode& node, float scale) {
  auto* label = node.object->getComponent<Text>();
  if (!label || !label->enabled() || label->text.empty()) return;
  const float width = node.rect.z - node.rect.x;
  // Both are kept at 1 or more for tiny elements. Font size 14 at scale 1.5 renders at 21 pixels,
  // and a width of 250.7 wraps at 250.
  const int pixels = std::max(1, int(std::lround(label->fontSize * scale))), wrap = std::max(1, int(width));
  const GpuTexture t = text_.render(label->text, pixels, wrap);
  if (!t.id) return;
  // Centred in the element's rectangle.
  const Vec2 centre(0.5f * (node.rect.x + node.rect.z), 0.5f * (node.rect.y + node.rect.w));
  UiQuad q;
  q.pivot = node.pivot;
  // The rectangle takes the rendered size, not the element's, so texels map one to one to pixels
  // and text too tall spills out equally above and below.
  q.rect = {centre.x - t.width / 2.0f, centre.y - t.height / 2.0f, centre.x + t.width / 2.0f,
            centre.y + t.height / 2.0f};
  q.rotation = node.rotation;
  q.color = label->color;
  q.color.a *= node.alpha;
  q.texture = t.id;
  // The key holds everything that shapes the rendered picture. Colour is left out because it only
  // tints the quad, so labels differing in colour share one entry.
  painter_.draw(q, "text:" + std::to_string(pixels) + ":" + std::to_string(wrap) + ":" + label->text, t.width,
                t.height);
}

namespace {
// The ring's radius as a share of the screen's shorter side.
float spinnerShare(App::BusyStyle style) {
  switch (style) {
    case App::BusyStyle::Large:
      return 0.08f;
    case App::BusyStyle::Small:
      break;
  }
  return 0.04f;
}
}  // namespace

void UiDrawer::drawSpinner(int screenWidth, int screenHeight, double seconds, App::BusyStyle style) {
  const Vec2 centre(screenWidth / 2.0f, screenHeight / 2.0f);
  const float radius = spinnerShare(style) * float(std::min(screenWidth, screenHeight));
  // One turn takes a second. At step 3, dot 2 has alpha 1, dot 1 about 0.92, and dot 3 the lowest,
  // 0.15.
  const int step = int(seconds * 12.0) % 12;
  for (int i = 0; i < 12; ++i) {
    const float a = float(i) / 12.0f * 6.2831853f;
    UiQuad dot;
    dot.pivot = centre + radius * Vec2(std::cos(a), std::sin(a));
    const float r = radius * 0.16f;
    dot.rect = {-r, -r, r, r};
    dot.rotation = glm::degrees(a);
    // The newest dot is brightest; the trail fades behind it.
    dot.color = Color(1, 1, 1, 0.15f + 0.85f * float((i - step + 12) % 12) / 11.0f);
    painter_.draw(dot);
  }
}

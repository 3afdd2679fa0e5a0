/*
 * Draws smooth-edged shapes and text into an array of RGBA pixels, stored row by row, and saves it
 * as a PNG. Each shape gives fillShape a bounding box and a test for single points; fillShape
 * turns that into a coverage from 0 to 1 per pixel, and blend lays the colour over what is already
 * there. Text goes through the same blend, with the alpha of the rendered glyphs as coverage.
 * Later calls paint over earlier ones, so their order shows in the picture.
 */
#include "Picture.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>

Picture::Picture(int width, int height, Rgba fill)
    : width_(width), height_(height), pixels_(size_t(width) * height, fill) {}

// There is no range check here, unlike in blend, so x and y must lie inside the picture.
Rgba Picture::at(int x, int y) const { return pixels_[size_t(y) * width_ + x]; }

std::string Picture::fontPath() { return "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"; }

// Source-over blending with colours not multiplied by alpha, which is why the sum is divided by
// the resulting alpha. Opaque white at coverage 0.5 over opaque black gives 127.5, rounded to 128,
// and alpha stays 255. Points outside the picture are ignored, so text may hang over the edge.
void Picture::blend(int x, int y, Rgba c, float coverage) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_ || coverage <= 0.0f) return;
  Rgba& d = pixels_[size_t(y) * width_ + x];
  const float sa = c.a / 255.0f * coverage;
  const float da = d.a / 255.0f;
  const float oa = sa + da * (1.0f - sa);
  auto mix = [&](uint8_t s, uint8_t dst) {
    // When both colours are fully transparent the resulting alpha is 0, and the division must be
    // skipped.
    return oa <= 0.0f ? uint8_t(0) : uint8_t(std::lround((s * sa + dst * da * (1.0f - sa)) / oa));
  };
  d = {mix(c.r, d.r), mix(c.g, d.g), mix(c.b, d.b), uint8_t(std::lround(oa * 255.0f))};
}

void Picture::fillShape(float x0, float y0, float x1, float y1, Rgba c,
                        const std::function<bool(float, float)>& inside) {
  // The box is rounded outwards to whole pixels and cut to the picture, so a shape partly or
  // wholly outside costs no extra work.
  const int ix0 = std::max(0, int(std::floor(x0))), iy0 = std::max(0, int(std::floor(y0)));
  const int ix1 = std::min(width_ - 1, int(std::ceil(x1))), iy1 = std::min(height_ - 1, int(std::ceil(y1)));
  for (int y = iy0; y <= iy1; ++y)
    for (int x = ix0; x <= ix1; ++x) {
      int hits = 0;
      // Tests 16 points per pixel, at 0.125, 0.375, 0.625 and 0.875 in each direction. If 8 of
      // them are inside, the coverage is 0.5.
      for (int sy = 0; sy < 4; ++sy)
        for (int sx = 0; sx < 4; ++sx)
          if (inside(x + (sx + 0.5f) / 4.0f, y + (sy + 0.5f) / 4.0f)) ++hits;
      blend(x, y, c, hits / 16.0f);
    }
}

void Picture::fillRect(float x, float y, float w, float h, Rgba c) {
  // The right and bottom edges are excluded, so two rectangles that share an edge never both claim
  // a sample.
  fillShape(x, y, x + w, y + h, c, [=](float px, float py) { return px >= x && px < x + w && py >= y && py < y + h; });
}

void Picture::fillRoundRect(float x, float y, float w, float h, float radius, Rgba c) {
  fillShape(x, y, x + w, y + h, c, [=](float px, float py) {
    // Measures how far the point lies beyond the inner rectangle that holds the corner centres; 0
    // means within it on that axis. With w = 10 and radius = 2, a point 4 from the middle gives 4
    // - 3 = 1. Only in the corners are both parts above 0, which makes them round.
    const float qx = std::max(std::abs(px - (x + w / 2)) - (w / 2 - radius), 0.0f);
    const float qy = std::max(std::abs(py - (y + h / 2)) - (h / 2 - radius), 0.0f);
    return qx * qx + qy * qy <= radius * radius && px >= x && px < x + w && py >= y && py < y + h;
  });
}

void Picture::fillCircle(float cx, float cy, float radius, Rgba c) { fillRing(cx, cy, 0.0f, radius, c); }

void Picture::fillRing(float cx, float cy, float inner, float outer, Rgba c) {
  fillShape(cx - outer, cy - outer, cx + outer, cy + outer, c, [=](float px, float py) {
    const float d2 = (px - cx) * (px - cx) + (py - cy) * (py - cy);
    return d2 <= outer * outer && d2 >= inner * inner;
  });
}

void Picture::fillTriangle(float x0, float y0, float x1, float y1, float x2, float y2, Rgba c) {
  auto edge = [](float ax, float ay, float bx, float by, float px, float py) {
    return (bx - ax) * (py - ay) - (by - ay) * (px - ax);
  };
  fillShape(std::min({x0, x1, x2}), std::min({y0, y1, y2}), std::max({x0, x1, x2}), std::max({y0, y1, y2}), c,
            [=](float px, float py) {
              const float a = edge(x0, y0, x1, y1, px, py), b = edge(x1, y1, x2, y2, px, py),
                          d = edge(x2, y2, x0, y0, px, py);
              // The signs tell on which side of each edge the point lies. Accepting all positive
              // or all negative lets the corners be given in either direction.
              return (a >= 0 && b >= 0 && d >= 0) || (a <= 0 && b <= 0 && d <= 0);
            });
}

void Picture::strokeLine(float x0, float y0, float x1, float y1, float width, Rgba c) {
  const float r = width / 2;
  fillShape(std::min(x0, x1) - r, std::min(y0, y1) - r, std::max(x0, x1) + r, std::max(y0, y1) + r, c,
            [=](float px, float py) {
              const float dx = x1 - x0, dy = y1 - y0;
              const float len2 = dx * dx + dy * dy;
              // Finds the nearest point of the segment, from 0 at the start to 1 at the end.
              // Clamping gives the line round ends, and a line of length 0 becomes a dot.
              const float t = len2 > 0 ? std::clamp(((px - x0) * dx + (py - y0) * dy) / len2, 0.0f, 1.0f) : 0.0f;
              const float ex = px - (x0 + t * dx), ey = py - (y0 + t * dy);
              return ex * ex + ey * ey <= r * r;
            });
}

bool Picture::drawTextCentred(const std::string& text, float cx, float cy, int pixels, Rgba c) {
  if (!TTF_WasInit() && TTF_Init() != 0) return false;
  TTF_Font* font = TTF_OpenFont(fontPath().c_str(), pixels);
  if (!font) return false;
  // The glyphs are rendered in white because only their alpha is used; the colour comes from c in
  // blend.
  SDL_Surface* glyphs = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
  TTF_CloseFont(font);
  if (!glyphs) return false;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(glyphs);
  if (!rgba) return false;
  const int left = int(std::lround(cx - rgba->w / 2.0f)), top = int(std::lround(cy - rgba->h / 2.0f));
  for (int y = 0; y < rgba->h; ++y) {
    // Rows are stepped by pitch, which can be larger than four bytes per pixel. In RGBA32 the
    // fourth byte is the alpha.
    const auto* row = static_cast<const uint8_t*>(rgba->pixels) + size_t(y) * rgba->pitch;
    for (int x = 0; x < rgba->w; ++x) blend(left + x, top + y, c, row[x * 4 + 3] / 255.0f);
  }
  SDL_FreeSurface(rgba);
  return true;
}

bool Picture::savePng(const std::string& path) const {
  // The surface borrows pixels_ without copying, so the cast only satisfies SDL's signature and
  // freeing the surface leaves the pixels alone. This relies on Rgba being four bytes in the order
  // r, g, b, a.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Rgba*>(pixels_.data()), width_, height_, 32,
                                                            width_ * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) return false;
  const bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
  SDL_FreeSurface(surface);
  return ok;
}

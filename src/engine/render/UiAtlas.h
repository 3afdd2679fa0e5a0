#pragma once
// Small UI pictures packed into one texture, so that a pass of quads needs few texture
// switches: text labels, sprites drawn at least at their own size, and a white patch for plain
// colour. Entries are keyed by what they show, never by GL name (names are reused), and are
// copied from their own textures on first use. Each entry is read through a limit rectangle
// that stands in for the clamped edges of its own texture, so filtering gives the same pixels.

#include <string>
#include <unordered_map>

#include "platform/Math.h"

class UiAtlas {
 public:
  UiAtlas() = default;
  ~UiAtlas();
  UiAtlas(const UiAtlas&) = delete;
  UiAtlas& operator=(const UiAtlas&) = delete;

  // Creates the texture; false (the atlas stays off) without texture copies in the driver.
  bool init();
  unsigned texture() const { return texture_; }

  // Where the picture under `key` lies, copied from `source` (width x height pixels) when new:
  // uv (left, top, right, bottom) and the limit rectangle to clamp reads to. False when it is
  // off or full (the caller draws with the source itself).
  bool place(const std::string& key, unsigned source, int width, int height, Vec4& uv, Vec4& limit);
  // A white spot's uv, for plain colour.
  Vec4 white() const;

  // Forgets entries not placed since the previous call; after a frame it ran full, starts over.
  void endFrame();
  int entries() const { return int(entries_.size()); }

 private:
  struct Entry {
    int x, y, width, height;
    bool used = true;
  };

  bool allocate(int width, int height, int& x, int& y);
  void clear();

  unsigned texture_ = 0;
  std::unordered_map<std::string, Entry> entries_;
  int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;  // the row being filled, pixels
  bool full_ = false;
};

#pragma once
// The format and size an image file declares, read from its header without decoding it, so a
// small file that claims a huge picture is refused before any pixel memory is allocated.
// Knows PNG (IHDR), JPEG (the first SOF marker), GIF (the screen and every frame) and BMP.

#include <optional>
#include <string>
#include <string_view>

// The largest picture a header may declare.
struct ImageSizeLimit {
  long long width = 4096;
  long long height = 4096;
  long long pixels = 16ll << 20;
};

struct ImageHeader {
  enum class Format { Png, Jpeg, Gif, Bmp };

  Format format = Format::Png;
  long long width = 0;  // pixels; for a GIF the largest of the screen and its frames
  long long height = 0;

  // The header of these bytes; none, with `error` saying why, when the format is not one of
  // the four or the header is cut short or damaged.
  static std::optional<ImageHeader> read(std::string_view bytes, std::string& error);
  // "PNG", "JPEG", "GIF" or "BMP".
  const char* formatName() const;
};

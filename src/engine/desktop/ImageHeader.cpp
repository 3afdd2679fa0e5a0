#include "engine/desktop/ImageHeader.h"

#include <algorithm>
#include <cstdint>

namespace {

using Header = std::optional<ImageHeader>;

// Reads bytes at fixed offsets; every read checks that the bytes are there.
class Bytes {
 public:
  explicit Bytes(std::string_view data) : data_(data) {}
  bool has(std::size_t at, std::size_t n) const { return at <= data_.size() && n <= data_.size() - at; }
  uint8_t u8(std::size_t at) const { return static_cast<uint8_t>(data_[at]); }
  uint32_t be16(std::size_t at) const { return uint32_t(u8(at)) << 8 | u8(at + 1); }
  uint32_t be32(std::size_t at) const { return be16(at) << 16 | be16(at + 2); }
  uint32_t le16(std::size_t at) const { return uint32_t(u8(at + 1)) << 8 | u8(at); }
  uint32_t le32(std::size_t at) const { return le16(at + 2) << 16 | le16(at); }
  bool startsWith(std::string_view prefix) const { return data_.starts_with(prefix); }
  std::string_view view(std::size_t at, std::size_t n) const { return data_.substr(at, n); }

 private:
  std::string_view data_;
};

Header fail(std::string& error, std::string why) {
  error = std::move(why);
  return std::nullopt;
}

Header sized(ImageHeader::Format format, long long width, long long height) {
  ImageHeader h;
  h.format = format;
  h.width = width;
  h.height = height;
  return h;
}

// Signature, then the IHDR chunk: length, "IHDR", width, height (big-endian).
Header readPng(const Bytes& b, std::string& error) {
  if (!b.has(0, 24)) return fail(error, "PNG header is cut short");
  if (b.view(12, 4) != "IHDR") return fail(error, "PNG does not start with its IHDR chunk");
  return sized(ImageHeader::Format::Png, b.be32(16), b.be32(20));
}

// A start-of-frame marker: baseline, extended, progressive, lossless, arithmetic (not DHT,
// JPG or DAC, which share the range).
bool isStartOfFrame(uint8_t marker) {
  return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// Walks the marker segments up to the first SOF, as the decoder does; anything between
// segments that is not a marker is refused rather than skipped.
Header readJpeg(const Bytes& b, std::string& error) {
  std::size_t at = 2;
  for (;;) {
    if (!b.has(at, 2)) return fail(error, "JPEG ends before its frame header");
    if (b.u8(at) != 0xFF) return fail(error, "JPEG is damaged: no marker where one belongs");
    const uint8_t marker = b.u8(at + 1);
    if (marker == 0xFF) {  // fill byte
      ++at;
      continue;
    }
    if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {  // no length follows
      at += 2;
      continue;
    }
    if (marker == 0xD9 || marker == 0xDA) return fail(error, "JPEG has no frame header before its image data");
    if (!b.has(at + 2, 2)) return fail(error, "JPEG ends before its frame header");
    const uint32_t length = b.be16(at + 2);
    if (length < 2) return fail(error, "JPEG is damaged: a segment length below 2");
    if (isStartOfFrame(marker)) {
      if (!b.has(at + 4, 5)) return fail(error, "JPEG frame header is cut short");
      return sized(ImageHeader::Format::Jpeg, b.be16(at + 7), b.be16(at + 5));
    }
    at += 2 + length;
  }
}

// Skips a run of GIF sub-blocks (size byte, data) up to and past the empty one; false when
// the data ends first.
bool skipSubBlocks(const Bytes& b, std::size_t& at) {
  while (b.has(at, 1)) {
    const uint8_t size = b.u8(at);
    at += 1 + size;
    if (size == 0) return true;
  }
  return false;
}

std::size_t colourTableBytes(uint8_t flags) { return flags & 0x80 ? 3u * (2u << (flags & 7)) : 0; }

// The logical screen, then every block: each frame's size counts, as a decoder may allocate
// for any of them. A stray byte between blocks is refused rather than skipped.
Header readGif(const Bytes& b, std::string& error) {
  if (!b.has(0, 13)) return fail(error, "GIF header is cut short");
  long long width = b.le16(6), height = b.le16(8);
  std::size_t at = 13 + colourTableBytes(b.u8(10));
  int frames = 0;
  while (b.has(at, 1) && b.u8(at) != 0x3B) {
    const uint8_t block = b.u8(at);
    if (block == 0x21) {  // extension: label, then sub-blocks
      at += 2;
      if (!skipSubBlocks(b, at)) break;
    } else if (block == 0x2C) {  // frame: position, size, flags, colours, LZW size, data
      if (!b.has(at, 10)) return fail(error, "GIF frame header is cut short");
      width = std::max<long long>(width, b.le16(at + 5));
      height = std::max<long long>(height, b.le16(at + 7));
      ++frames;
      at += 10 + colourTableBytes(b.u8(at + 9)) + 1;
      if (!skipSubBlocks(b, at)) break;
    } else {
      return fail(error, "GIF is damaged: an unknown block");
    }
  }
  if (frames == 0) return fail(error, "GIF holds no frame");
  return sized(ImageHeader::Format::Gif, width, height);
}

// File header, then the DIB header: the old 12-byte one has 16-bit sizes, the later ones
// 32-bit signed sizes (a negative height means rows from the top).
Header readBmp(const Bytes& b, std::string& error) {
  if (!b.has(0, 18)) return fail(error, "BMP header is cut short");
  const uint32_t dibSize = b.le32(14);
  if (dibSize == 12) {
    if (!b.has(18, 4)) return fail(error, "BMP header is cut short");
    return sized(ImageHeader::Format::Bmp, b.le16(18), b.le16(20));
  }
  if (dibSize < 40) return fail(error, "BMP header is of an unknown kind");
  if (!b.has(18, 8)) return fail(error, "BMP header is cut short");
  const long long width = static_cast<int32_t>(b.le32(18));
  const long long height = static_cast<int32_t>(b.le32(22));
  return sized(ImageHeader::Format::Bmp, width, height < 0 ? -height : height);
}

}  // namespace

std::optional<ImageHeader> ImageHeader::read(std::string_view bytes, std::string& error) {
  const Bytes b(bytes);
  if (b.startsWith("\x89PNG\r\n\x1a\n")) return readPng(b, error);
  if (b.startsWith("\xFF\xD8")) return readJpeg(b, error);
  if (b.startsWith("GIF87a") || b.startsWith("GIF89a")) return readGif(b, error);
  if (b.startsWith("BM")) return readBmp(b, error);
  if (bytes.empty()) return fail(error, "image is empty");
  return fail(error, "image is not PNG, JPEG, GIF or BMP");
}

const char* ImageHeader::formatName() const {
  switch (format) {
    case Format::Png:
      return "PNG";
    case Format::Jpeg:
      return "JPEG";
    case Format::Gif:
      return "GIF";
    case Format::Bmp:
      return "BMP";
  }
  return "?";
}

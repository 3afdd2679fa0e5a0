/*
 * Decodes image bytes in two stages. The header is read and its declared size held against the
 * limit; only then does SDL_image decode the pixels, with the loader for that very format. The
 * result is converted to RGBA and copied into a buffer of its own, so no SDL surface outlives the
 * call. Failures return null with a reason in error.
 */
#include "engine/desktop/ImageDecoder.h"

#include "engine/desktop/ImageHeader.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

namespace {

constexpr const char* kErrorPrefix = "image could not be decoded: ";

// The declared size against the caps; the reason when it is refused.
std::string sizeRefusal(const ImageHeader& header, const ImageSizeLimit& limit) {
  const std::string size = std::string(header.formatName()) + " image of " + std::to_string(header.width) + " x " +
                           std::to_string(header.height) + " pixels";
  if (header.width <= 0 || header.height <= 0) return size + " has no size";
  // The sides are tested first, so the product is only formed for sides within their limits. A
  // size equal to a limit passes.
  if (header.width > limit.width || header.height > limit.height || header.width * header.height > limit.pixels) {
    return size + " is larger than the limit of " + std::to_string(limit.width) + " x " + std::to_string(limit.height) +
           " and " + std::to_string(limit.pixels) + " pixels";
  }
  return "";
}

// The loader of the format the header was read for, so no other loader guesses at the bytes.
SDL_Surface* load(ImageHeader::Format format, SDL_RWops* rw) {
  switch (format) {
    case ImageHeader::Format::Png:
      return IMG_LoadPNG_RW(rw);
    case ImageHeader::Format::Jpeg:
      return IMG_LoadJPG_RW(rw);
    case ImageHeader::Format::Gif:
      return IMG_LoadGIF_RW(rw);
    case ImageHeader::Format::Bmp:
      return IMG_LoadBMP_RW(rw);
  }
  return nullptr;
}

// Packs the rows without gaps: each source row starts at a multiple of pitch, each copied one at a
// multiple of width * 4.
std::shared_ptr<ImagePixels> copyRgba(SDL_Surface* rgba) {
  auto pixels = std::make_shared<ImagePixels>();
  pixels->width = rgba->w;
  pixels->height = rgba->h;
  const std::size_t row = static_cast<std::size_t>(rgba->w) * 4;
  pixels->rgba.resize(row * static_cast<std::size_t>(rgba->h));
  // SDL requires a lock before the pixels of some surfaces, such as RLE ones, may be read.
  SDL_LockSurface(rgba);
  for (int y = 0; y < rgba->h; ++y) {
    const auto* src = static_cast<const uint8_t*>(rgba->pixels) + static_cast<std::size_t>(y) * rgba->pitch;
    std::memcpy(pixels->rgba.data() + row * static_cast<std::size_t>(y), src, row);
  }
  SDL_UnlockSurface(rgba);
  return pixels;
}

}  // namespace

std::shared_ptr<const ImagePixels> decodeImage(std::string_view bytes, const ImageSizeLimit& limit,
                                               std::string& error) {
  std::string refusal;
  const std::optional<ImageHeader> header = ImageHeader::read(bytes, refusal);
  // When read() finds no header it leaves its reason in refusal, so getting past the next check
  // also means that header holds a value.
  if (header) refusal = sizeRefusal(*header, limit);
  if (!refusal.empty()) {
    error = kErrorPrefix + refusal;
    return nullptr;
  }

  // The stream reads straight from bytes without a copy, so bytes must stay alive until it is
  // closed.
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  SDL_Surface* loaded = rw ? load(header->format, rw) : nullptr;
  // These loaders leave the stream open, so it is closed here whether or not decoding worked.
  if (rw) SDL_RWclose(rw);
  if (!loaded) {
    error = kErrorPrefix + std::string(IMG_GetError());
    return nullptr;
  }
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!rgba) {
    error = std::string("image could not be converted to RGBA: ") + SDL_GetError();
    return nullptr;
  }
  std::shared_ptr<ImagePixels> pixels = copyRgba(rgba);
  SDL_FreeSurface(rgba);
  return pixels;
}

// SDL cleans up after threads it created itself; a thread started any other way needs this call.
void releaseDecoderThreadState() { SDL_TLSCleanup(); }

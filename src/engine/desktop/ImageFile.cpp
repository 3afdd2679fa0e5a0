/*
 * Saves RGBA buffers as PNG files and loads image files back into RGBA. savePng() wraps the
 * caller's pixels in a surface and writes through a stdio file that it flushes and closes itself.
 * load() reads the whole file into memory, leaves the decoding to decodeImage() and puts the path
 * in front of its errors.
 */
#include "engine/desktop/ImageFile.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/desktop/ImageDecoder.h"

namespace ImageFile {

bool savePng(const std::string& path, const std::vector<uint8_t>& rgba, int width, int height, std::string& error) {
  // The buffer may be longer than the picture but not shorter, as the surface reads width * height
  // * 4 bytes from it.
  if (width <= 0 || height <= 0 || rgba.size() < size_t(width) * height * 4) {
    error = "no picture to save";
    return false;
  }
  // The surface borrows the pixels and does not free them; the cast is only needed because SDL
  // takes a non-const pointer.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(rgba.data()), width, height, 32,
                                                            width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) {
    error = SDL_GetError();
    return false;
  }
  // Our own file, so a failed flush or close (a full disk) is seen, not only a failed open.
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) {
    error = "cannot write " + path + ": " + std::strerror(errno);
    SDL_FreeSurface(surface);
    return false;
  }
  // SDL_FALSE keeps the file open when the stream is closed, leaving fflush and fclose to report
  // late write errors.
  bool ok = IMG_SavePNG_RW(surface, SDL_RWFromFP(file, SDL_FALSE), 1) == 0;
  if (!ok) error = "cannot write " + path + ": " + IMG_GetError();
  const bool flushed = std::fflush(file) == 0 && !std::ferror(file);
  // fclose may change errno, so the flush error is saved first.
  const int savedErrno = errno;
  const bool closed = std::fclose(file) == 0;
  if (ok && (!flushed || !closed)) {
    error = "cannot write " + path + ": " + std::strerror(flushed ? errno : savedErrno);
    ok = false;
  }
  SDL_FreeSurface(surface);
  return ok;
}

bool load(const std::string& path, std::vector<uint8_t>& rgba, int& width, int& height, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = path + ": cannot be read";
    return false;
  }
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The game's own pictures may be larger than a downloaded one.
  constexpr ImageSizeLimit kAssetLimit{16384, 16384, 1ll << 28};
  const auto pixels = decodeImage(bytes, kAssetLimit, error);
  if (!pixels) {
    error = path + ": " + error;
    return false;
  }
  // The outputs are written only after success, so a failed load leaves the caller's values as
  // they were.
  rgba = pixels->rgba;
  width = pixels->width;
  height = pixels->height;
  return true;
}

}  // namespace ImageFile

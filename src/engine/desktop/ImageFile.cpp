#include "engine/desktop/ImageFile.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstring>

namespace ImageFile {
namespace {

bool toRgba(SDL_Surface* surface, std::vector<uint8_t>& rgba, int& width, int& height, std::string& error) {
  if (!surface) {
    error = IMG_GetError();
    return false;
  }
  SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(surface);
  if (!converted) {
    error = SDL_GetError();
    return false;
  }
  width = converted->w;
  height = converted->h;
  rgba.resize(size_t(width) * height * 4);
  for (int y = 0; y < height; ++y)
    std::memcpy(rgba.data() + size_t(y) * width * 4, static_cast<uint8_t*>(converted->pixels) + size_t(y) * converted->pitch,
                size_t(width) * 4);
  SDL_FreeSurface(converted);
  return true;
}

}  // namespace

bool savePng(const std::string& path, const std::vector<uint8_t>& rgba, int width, int height, std::string& error) {
  if (width <= 0 || height <= 0 || rgba.size() < size_t(width) * height * 4) {
    error = "no picture to save";
    return false;
  }
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(rgba.data()), width, height, 32,
                                                            width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) {
    error = SDL_GetError();
    return false;
  }
  const bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
  if (!ok) error = "cannot write " + path + ": " + IMG_GetError();
  SDL_FreeSurface(surface);
  return ok;
}

bool load(const std::string& path, std::vector<uint8_t>& rgba, int& width, int& height, std::string& error) {
  if (!toRgba(IMG_Load(path.c_str()), rgba, width, height, error)) {
    error = path + ": " + error;
    return false;
  }
  return true;
}

bool decode(const std::vector<uint8_t>& bytes, std::vector<uint8_t>& rgba, int& width, int& height,
            std::string& error) {
  if (bytes.empty()) {
    error = "empty image";
    return false;
  }
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
  return toRgba(IMG_Load_RW(rw, 1), rgba, width, height, error);
}

}  // namespace ImageFile

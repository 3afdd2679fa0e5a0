#include "engine/desktop/ImageFile.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <fstream>
#include <iterator>

#include "engine/desktop/ImageDecoder.h"

namespace ImageFile {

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
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = path + ": cannot be read";
    return false;
  }
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const auto pixels = decodeImage(bytes, error);
  if (!pixels) {
    error = path + ": " + error;
    return false;
  }
  rgba = pixels->rgba;
  width = pixels->width;
  height = pixels->height;
  return true;
}

}  // namespace ImageFile

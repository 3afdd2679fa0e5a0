#include "engine/desktop/ImageDecoder.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

std::shared_ptr<const ImagePixels> decodeImage(std::string_view bytes, std::string& error) {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* loaded = rw ? IMG_Load_RW(rw, 1) : nullptr;
    if (!loaded) {
        error = std::string("image could not be decoded: ") + IMG_GetError();
        return nullptr;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        error = std::string("image could not be converted to RGBA: ") + SDL_GetError();
        return nullptr;
    }
    auto pixels = std::make_shared<ImagePixels>();
    pixels->width = rgba->w;
    pixels->height = rgba->h;
    const std::size_t row = static_cast<std::size_t>(rgba->w) * 4;
    pixels->rgba.resize(row * static_cast<std::size_t>(rgba->h));
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y) {
        const auto* src = static_cast<const uint8_t*>(rgba->pixels) + static_cast<std::size_t>(y) * rgba->pitch;
        std::memcpy(pixels->rgba.data() + row * static_cast<std::size_t>(y), src, row);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return pixels;
}

void releaseDecoderThreadState() { SDL_TLSCleanup(); }

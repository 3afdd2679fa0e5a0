#pragma once
// PNG in and out for RGBA pixel buffers (rows from the top).

#include <cstdint>
#include <string>
#include <vector>

namespace ImageFile {

// Writes a PNG; false with the reason.
bool savePng(const std::string& path, const std::vector<uint8_t>& rgba, int width, int height,
             std::string& error);

// Decodes any format SDL_image reads (PNG, JPEG, ...) from a file or from memory into RGBA.
bool load(const std::string& path, std::vector<uint8_t>& rgba, int& width, int& height, std::string& error);
bool decode(const std::vector<uint8_t>& bytes, std::vector<uint8_t>& rgba, int& width, int& height,
            std::string& error);

}  // namespace ImageFile

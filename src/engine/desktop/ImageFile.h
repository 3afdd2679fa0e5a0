#pragma once
// PNG in and out for RGBA pixel buffers (rows from the top). Reading goes through the one
// image decoder (ImageDecoder.h).

#include <cstdint>
#include <string>
#include <vector>

namespace ImageFile {

// Writes a PNG; false with the reason.
bool savePng(const std::string& path, const std::vector<uint8_t>& rgba, int width, int height, std::string& error);

// Decodes any format the image decoder reads (PNG, JPEG, ...) from a file into RGBA.
bool load(const std::string& path, std::vector<uint8_t>& rgba, int& width, int& height, std::string& error);

}  // namespace ImageFile

#pragma once
// Decodes image file bytes (PNG, JPEG, ... whatever SDL2_image reads) into RGBA pixels.
// Safe on the worker thread: it needs no window and no initialised video subsystem.

#include "platform/Web.h"

#include <memory>
#include <string>
#include <string_view>

// The decoded image, or null with `error` saying why.
std::shared_ptr<const ImagePixels> decodeImage(std::string_view bytes, std::string& error);

// Frees what decoding left in the calling thread (SDL's error text); call before a thread ends.
void releaseDecoderThreadState();

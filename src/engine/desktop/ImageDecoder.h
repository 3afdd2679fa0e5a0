#pragma once
// Decodes PNG, JPEG, GIF and BMP file bytes into RGBA pixels. The size the header declares is
// checked against the limits first, so a hostile header never reaches the decoder's allocation;
// every other format is refused. Safe on the worker thread: it needs no window and no
// initialised video subsystem.

#include "engine/desktop/ImageHeader.h"
#include "platform/Web.h"

#include <memory>
#include <string>
#include <string_view>

// The decoded image, or null with `error` saying why.
std::shared_ptr<const ImagePixels> decodeImage(std::string_view bytes, const ImageSizeLimit& limit, std::string& error);

// Frees what decoding left in the calling thread (SDL's error text); call before a thread ends.
void releaseDecoderThreadState();

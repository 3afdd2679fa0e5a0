#pragma once
// Downloaded images handed out as texture ids ("web/N") so that UI elements can name them like
// any other texture. The renderer looks the pixels up by id when it draws.
// Main thread only.

#include "platform/Web.h"

#include <memory>
#include <string>
#include <string_view>

namespace WebTextures {

// The id under which these pixels are known, registering them on first use.
std::string idFor(const std::shared_ptr<const ImagePixels>& pixels);
// The pixels of a "web/N" id; null for any other id or one that has been forgotten.
std::shared_ptr<const ImagePixels> find(std::string_view id);
// True for ids of this kind ("web/...").
bool isWebTextureId(std::string_view id);
// How many images are kept: the oldest ones are forgotten beyond this.
constexpr std::size_t kKept = 32;

}  // namespace WebTextures

#include "engine/web/WebTextures.h"

#include <deque>
#include <utility>

namespace {

struct Entry {
  std::string id;
  std::shared_ptr<const ImagePixels> pixels;
};

// Every fetch of a promo image adds one; keeping only the newest bounds the memory held.
std::deque<Entry>& entries() {
  static std::deque<Entry> e;
  return e;
}

long nextNumber = 1;

}  // namespace

namespace WebTextures {

std::string idFor(const std::shared_ptr<const ImagePixels>& pixels) {
  if (!pixels) return "";
  for (const Entry& e : entries()) {
    if (e.pixels == pixels) return e.id;
  }
  entries().push_back(Entry{"web/" + std::to_string(nextNumber++), pixels});
  while (entries().size() > kKept) entries().pop_front();
  return entries().back().id;
}

std::shared_ptr<const ImagePixels> find(std::string_view id) {
  for (const Entry& e : entries()) {
    if (e.id == id) return e.pixels;
  }
  return nullptr;
}

bool isWebTextureId(std::string_view id) { return id.starts_with("web/"); }

}  // namespace WebTextures

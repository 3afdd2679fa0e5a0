#include "platform/AdBridge.h"

#include "platform/Log.h"

namespace {
std::vector<std::string> gRequests;
constexpr size_t kKept = 1000;  // nobody drains them in a plain game run
}  // namespace

namespace AdBridge {

void request(const std::string& hostMethod) {
  Log::line("ad request: " + hostMethod);
  if (gRequests.size() >= kKept) gRequests.erase(gRequests.begin(), gRequests.begin() + kKept / 2);
  gRequests.push_back(hostMethod);
}

std::vector<std::string> drain() {
  std::vector<std::string> out;
  out.swap(gRequests);
  return out;
}

}  // namespace AdBridge

/*
 * Logs ad requests and queues them in order until drain() hands them over and leaves the queue
 * empty.
 */
#include "platform/AdBridge.h"

#include "platform/Log.h"

namespace {
std::vector<std::string> gRequests;
}

namespace AdBridge {

void request(const std::string& hostMethod) {
  Log::line("ad request: " + hostMethod);
  gRequests.push_back(hostMethod);
}

std::vector<std::string> drain() {
  std::vector<std::string> out;
  out.swap(gRequests);
  return out;
}

}  // namespace AdBridge

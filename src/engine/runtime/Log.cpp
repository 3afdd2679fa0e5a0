#include "platform/Log.h"

#include <cstdio>
#include <mutex>

namespace {
std::mutex gMutex;  // downloads finish on a worker thread and may log from there
std::vector<std::string> gCapture;
bool gEcho = true;
constexpr size_t kCaptureLimit = 10000;  // nobody drains in a plain game run
}  // namespace

namespace Log {

void line(std::string_view text) {
  std::lock_guard<std::mutex> lock(gMutex);
  if (gEcho) {
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fputc('\n', stderr);
  }
  if (gCapture.size() >= kCaptureLimit) gCapture.erase(gCapture.begin(), gCapture.begin() + kCaptureLimit / 2);
  gCapture.emplace_back(text);
}

std::vector<std::string> drain() {
  std::lock_guard<std::mutex> lock(gMutex);
  std::vector<std::string> out;
  out.swap(gCapture);
  return out;
}

void setEcho(bool on) {
  std::lock_guard<std::mutex> lock(gMutex);
  gEcho = on;
}

}  // namespace Log

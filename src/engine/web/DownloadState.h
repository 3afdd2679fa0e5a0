#pragma once
// What a WebRequest shares with the worker thread. The worker writes the results once and then
// sets `done`; after the main thread has seen `done` the results never change again.

#include "engine/web/WebLimits.h"
#include "platform/Web.h"

#include <atomic>
#include <memory>
#include <string>

namespace webdetail {

struct DownloadState {
  // Fixed at start.
  std::string url;
  DownloadKind kind = DownloadKind::Text;
  WebLimits limits;

  // Written by the worker while running.
  std::atomic<float> progress{0.0f};
  // Set by the main thread when nobody waits for the result any more.
  std::atomic<bool> abandoned{false};

  // Results: written once by the worker before `done` is set.
  std::string error;
  std::string text;
  long status = 0;
  std::shared_ptr<const ImagePixels> pixels;
  std::atomic<bool> done{false};

  // Publishes the results (worker thread, or main thread for requests refused up front).
  void finish(std::string errorText);
};

}  // namespace webdetail

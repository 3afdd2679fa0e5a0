#pragma once
// Web downloads: text and images fetched by the engine's worker thread while frames go on.
// Start a request on the main thread, then poll isDone() (a timed sequence can wait on it).
// Only http and https addresses are fetched; every failure ends the request with an error text.
// A whole transfer may take 30 s (text) or 60 s (images), whatever pace the server keeps.

#include <cstdint>
#include <memory>

#include <string>
#include <vector>
#include "platform/Assets.h"

// What a download delivers once it has finished.
enum class DownloadKind {
  Text,   // the body as text (feeds, settings files); at most 1 MiB
  Image,  // the body decoded into RGBA pixels; at most 8 MiB, PNG, JPEG, GIF or BMP whose
          // header declares at most 4096 x 4096 and 16 M pixels
};

// A decoded image: 8-bit RGBA, rows from top to bottom, width * height * 4 bytes.
struct ImagePixels {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;
};

namespace webdetail {
struct DownloadState;
}

// One download. Destroying it (or starting it again) abandons a transfer still in flight.
class WebRequest {
 public:
  WebRequest();
  ~WebRequest();
  WebRequest(const WebRequest&) = delete;
  WebRequest& operator=(const WebRequest&) = delete;

  // Begins downloading url; a request already running is abandoned first.
  void start(const std::string& url, DownloadKind kind);

  // The address and kind given to the last start().
  const std::string& url() const;
  DownloadKind kind() const;

  // True once start() was called.
  bool isStarted() const;
  // True once the download has finished, successfully or not (also when never started).
  bool isDone() const;
  // Why the download failed; empty while running and after success.
  const std::string& error() const;
  // Fraction received, 0..1; exactly 1 only after a complete, successful download.
  float progress() const;
  // The final HTTP status code, 0 when no response arrived.
  long status() const;

  // The body of a finished text download (empty otherwise).
  const std::string& text() const;
  // The decoded image of a finished image download; null otherwise.
  std::shared_ptr<const ImagePixels> pixels() const;
  // The decoded image as a texture id for a RawImage ("web/N", the same id on every call);
  // the empty id when there is no image. The renderer uploads it on first use.
  Texture texture() const;

 private:
  std::shared_ptr<webdetail::DownloadState> state_;
};

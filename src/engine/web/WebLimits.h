#pragma once
// Limits applied to every download. The defaults are the game's; tests shorten the time-outs.
// TLS is always verified (peer and host) and only http and https are followed: neither is a limit.

#include <cstddef>
#include <string>

struct WebLimits {
  long connectTimeoutSeconds = 10;        // giving up on a server that does not accept
  long lowSpeedBytesPerSecond = 1;        // a transfer slower than this ...
  long lowSpeedSeconds = 30;              // ... for this long fails
  long textTimeoutSeconds = 30;           // a whole feed or settings file, however it trickles in
  long imageTimeoutSeconds = 60;          // a whole promo image
  long maxRedirects = 5;                  // redirects followed before failing
  std::size_t maxTextBytes = 1u << 20;    // feeds and settings files: 1 MiB
  std::size_t maxImageBytes = 8u << 20;   // promo images: 8 MiB
  long long maxImageWidth = 4096;         // the size an image's header declares, checked
  long long maxImageHeight = 4096;        // before anything is decoded
  long long maxImagePixels = 16ll << 20;  // 16 M pixels
  std::string caFile;                     // a CA bundle trusted instead of the system's; "" = system's
};

namespace WebBackend {

// Limits used by downloads started from now on.
void setLimits(const WebLimits& limits);
WebLimits limits();

// Stops the worker thread; downloads still running end with an error. Downloads started later
// start the worker again.
void shutdown();

}  // namespace WebBackend

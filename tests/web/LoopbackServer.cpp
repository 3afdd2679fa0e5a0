/*
 * Runs a cpp-httplib server on its own thread for as long as the object lives, on a loopback port
 * picked by the system. Fixed answers sit in a table that route handlers read at request time,
 * while the stalled, endless and dripping bodies watch a stop flag that the destructor sets to end
 * them. Content, hit counts and the stop flag each have their own mutex, because handlers run
 * beside the test's thread. The rest is a bounded wait, used by the constructor too, and encoders
 * that make one-colour images in memory.
 */
#include "LoopbackServer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <stdexcept>

LoopbackServer::LoopbackServer() {
  // One request per connection, so stopping never waits out a kept-alive connection.
  server_.set_keep_alive_max_count(1);
  server_.set_logger([this](const httplib::Request& req, const httplib::Response&) {
    std::lock_guard lock(hitsMutex_);
    ++pathHits_[req.path];
    ++hits_;
  });
  // Binding before the thread starts means the port is known before url() can be called, and a
  // failed bind throws in the caller's thread.
  port_ = server_.bind_to_any_port("127.0.0.1");
  if (port_ <= 0) throw std::runtime_error("test server could not bind to 127.0.0.1");
  thread_ = std::thread([this] { server_.listen_after_bind(); });
  if (!pollUntil([this] { return server_.is_running(); })) throw std::runtime_error("test server did not start");
}

// The flag is set under the mutex so that a handler about to wait cannot miss the wake-up.
// Handlers are released before stop() and join(), which would otherwise wait for a stalled one to
// time out.
LoopbackServer::~LoopbackServer() {
  {
    std::lock_guard lock(stallMutex_);
    stopping_ = true;
  }
  stallCv_.notify_all();
  server_.stop();
  thread_.join();
}

int LoopbackServer::hits(const std::string& path) const {
  std::lock_guard lock(hitsMutex_);
  auto it = pathHits_.find(path);
  return it == pathHits_.end() ? 0 : it->second;
}

std::string LoopbackServer::url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + path;
}

void LoopbackServer::serve(const std::string& path, std::string body, const std::string& type, int status) {
  std::lock_guard lock(contentMutex_);
  const bool routed = content_.count(path) > 0;
  content_[path] = Content{std::move(body), type, status};
  // The handler looks the content up on each request, so a path needs its route only once and a
  // replacement shows from the next request on.
  if (routed) return;
  server_.Get(path, [this, path](const httplib::Request&, httplib::Response& res) {
    std::lock_guard answering(contentMutex_);
    const Content& c = content_[path];
    res.status = c.status;
    res.set_content(c.body, c.type.c_str());
  });
}

void LoopbackServer::stall(const std::string& path) {
  server_.Get(path, [this](const httplib::Request&, httplib::Response& res) {
    res.set_chunked_content_provider("text/xml", [this](size_t, httplib::DataSink&) {
      std::unique_lock lock(stallMutex_);
      // Wakes at once when the server stops, or after 20 seconds at the latest; returning false
      // then breaks the body off.
      stallCv_.wait_for(lock, std::chrono::seconds(20), [this] { return stopping_; });
      return false;
    });
  });
}

void LoopbackServer::endless(const std::string& path) {
  server_.Get(path, [this](const httplib::Request&, httplib::Response& res) {
    res.set_chunked_content_provider("text/xml", [this](size_t, httplib::DataSink& sink) {
      static const std::string block(64 * 1024, 'x');
      {
        // The lock covers only the flag: a write to a slow client must not hold up the destructor
        // or other handlers.
        std::lock_guard lock(stallMutex_);
        if (stopping_) return false;
      }
      return sink.write(block.data(), block.size());
    });
  });
}

void LoopbackServer::drip(const std::string& path, std::chrono::milliseconds interval) {
  server_.Get(path, [this, interval](const httplib::Request&, httplib::Response& res) {
    res.set_chunked_content_provider("application/octet-stream", [this, interval](size_t, httplib::DataSink& sink) {
      {
        std::unique_lock lock(stallMutex_);
        // The wait doubles as the timer: true means the server is stopping, false means the
        // interval passed and the next byte is due.
        if (stallCv_.wait_for(lock, interval, [this] { return stopping_; })) return false;
      }
      return sink.write("x", 1);
    });
  });
}

void LoopbackServer::redirect(const std::string& path, const std::string& target) {
  server_.Get(path, [target](const httplib::Request&, httplib::Response& res) { res.set_redirect(target); });
}

bool pollUntil(const std::function<bool()>& pred, std::chrono::milliseconds bound) {
  const auto end = std::chrono::steady_clock::now() + bound;
  // The condition is tried before the clock, so even a bound of zero checks it once.
  while (!pred()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

namespace {

// An image of one colour written by `save` into memory.
std::string encode(int w, int h, SDL_Color c, const std::function<void(SDL_Surface*, SDL_RWops*)>& save) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a));
  // Room for an uncompressed image plus the file's framing.
  std::string buffer(static_cast<size_t>(w) * h * 4 + 4096, '\0');
  SDL_RWops* mem = SDL_RWFromMem(buffer.data(), static_cast<int>(buffer.size()));
  save(s, mem);
  // The position after saving is the file's length. It must be read before the stream is closed,
  // and the buffer is then cut to it.
  const Sint64 size = SDL_RWtell(mem);
  SDL_RWclose(mem);
  SDL_FreeSurface(s);
  buffer.resize(static_cast<size_t>(size));
  return buffer;
}

}  // namespace

std::string makePng(int w, int h, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
  // The 0 after the stream leaves it open, because encode() still asks for its position and closes
  // it itself; the other two savers do the same.
  return encode(w, h, {r, g, b, a}, [](SDL_Surface* s, SDL_RWops* mem) { IMG_SavePNG_RW(s, mem, 0); });
}

std::string makeJpeg(int w, int h, uint8_t r, uint8_t g, uint8_t b) {
  return encode(w, h, {r, g, b, 255}, [](SDL_Surface* s, SDL_RWops* mem) { IMG_SaveJPG_RW(s, mem, 0, 90); });
}

std::string makeBmp(int w, int h, uint8_t r, uint8_t g, uint8_t b) {
  return encode(w, h, {r, g, b, 255}, [](SDL_Surface* s, SDL_RWops* mem) { SDL_SaveBMP_RW(s, mem, 0); });
}

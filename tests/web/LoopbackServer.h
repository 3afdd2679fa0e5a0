#pragma once
// A real HTTP server on 127.0.0.1 for tests: routes are plain cpp-httplib handlers, plus
// ready-made ones for the failures a download must survive (a stall, an endless body).

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>

class LoopbackServer {
 public:
  LoopbackServer();
  ~LoopbackServer();  // releases stalled handlers, stops and joins

  httplib::Server& http() { return server_; }
  int port() const { return port_; }
  // "http://127.0.0.1:PORT" + path.
  std::string url(const std::string& path) const;

  // Serves body with a content type and status; serving the same path again replaces it.
  void serve(const std::string& path, std::string body, const std::string& type = "text/xml", int status = 200);
  // Answers the path with an empty body and this status from now on.
  void fail(const std::string& path, int status) { serve(path, "", "text/plain", status); }
  // Answers with headers, then sends nothing until the server stops.
  void stall(const std::string& path);
  // Sends an endless chunked body.
  void endless(const std::string& path);
  // Sends a body one byte per interval, without end: fast enough for any low-speed limit.
  void drip(const std::string& path, std::chrono::milliseconds interval);
  // Redirects to target (any address, any scheme).
  void redirect(const std::string& path, const std::string& target);

  // Requests answered so far, for every path / for one path.
  int hits() const { return hits_.load(); }
  int hits(const std::string& path) const;

 private:
  httplib::Server server_;
  std::thread thread_;
  int port_ = 0;
  std::atomic<int> hits_{0};
  struct Content {
    std::string body;
    std::string type;
    int status = 200;
  };
  std::mutex contentMutex_;
  std::map<std::string, Content> content_;
  mutable std::mutex hitsMutex_;
  std::map<std::string, int> pathHits_;
  std::mutex stallMutex_;
  std::condition_variable stallCv_;
  bool stopping_ = false;
};

// Polls until pred holds or the bound runs out; true when pred held.
bool pollUntil(const std::function<bool()>& pred, std::chrono::milliseconds bound = std::chrono::seconds(10));

// A PNG image of w x h pixels, all of one RGBA colour.
std::string makePng(int w, int h, uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255);
// The same as a JPEG (quality 90) and as a BMP, opaque.
std::string makeJpeg(int w, int h, uint8_t r, uint8_t g, uint8_t b);
std::string makeBmp(int w, int h, uint8_t r, uint8_t g, uint8_t b);

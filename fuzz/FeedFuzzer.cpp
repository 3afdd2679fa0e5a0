// The promo feeds and the ads settings file as the game reads them after the download. A
// loopback server answers every feed address with the input; a scene with the interstitial,
// the promo icon and the ads settings fetches, parses and walks its rotation a few times.
//
// Promo pictures come from addresses inside the input: every download goes through the
// loopback server as a proxy (the server answers pictures with a fixed PNG), so nothing but
// 127.0.0.1 is ever contacted. run-fuzzer.sh adds a network namespace where it can.

#include <httplib.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>

#include <unistd.h>

#include "ads/AdsComponents.h"
#include "ads/BrimoServerAds.h"
#include "ads/CrossPromo.h"
#include "ads/PromoIcon2.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/SceneDirector.h"
#include "engine/web/WebLimits.h"
#include "platform/App.h"
#include "platform/Log.h"
#include "platform/Registry.h"
#include "platform/SceneObject.h"

namespace {

const char* kScene = R"({ "name": "Feeds", "objects": [
  { "name": "Menu", "components": [ { "type": "Canvas", "sortingOrder": 3 } ] },
  { "name": "PromoCanvas", "components": [ { "type": "Canvas" } ], "children": [
    { "name": "Panel", "components": [ { "type": "CanvasGroup", "alpha": 1 }, { "type": "CrossPromo" } ],
      "children": [
        { "name": "_t8t_title", "components": [ { "type": "Text" } ] },
        { "name": "_promo512", "components": [ { "type": "RawImage" } ] } ] } ] },
  { "name": "Icon", "components": [ { "type": "CanvasGroup" }, { "type": "RawImage" },
                                    { "type": "PromoIcon2", "promoImage": "/Icon" } ] },
  { "name": "Settings", "components": [ { "type": "BrimoServerAds" } ] } ] })";

// A 2 x 2 RGBA PNG: what every picture address answers.
const unsigned char kPng[] = {0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49,
                              0x48, 0x44, 0x52, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x02, 0x08, 0x06,
                              0x00, 0x00, 0x00, 0x72, 0xb6, 0x0d, 0x24, 0x00, 0x00, 0x00, 0x15, 0x49, 0x44,
                              0x41, 0x54, 0x78, 0x9c, 0x63, 0xf8, 0xdf, 0xc0, 0xf0, 0x1f, 0x84, 0x19, 0x18,
                              0x1a, 0xfe, 0xff, 0x07, 0x61, 0x00, 0x56, 0xce, 0x09, 0xf9, 0x2f, 0x97, 0x69,
                              0x68, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};

struct FeedServer {
  httplib::Server http;
  std::thread thread;
  int port = 0;
  std::mutex mutex;
  std::string feed;  // the current input

  void start() {
    http.set_keep_alive_max_count(1);
    // Feeds by their addresses (plain or proxied, absolute form); everything else is a picture.
    http.Get(".*", [this](const httplib::Request& req, httplib::Response& res) {
      if (req.path.size() >= 4 && req.path.compare(req.path.size() - 4, 4, ".xml") == 0) {
        std::lock_guard lock(mutex);
        res.set_content(feed, "text/xml");
      } else {
        res.set_content(std::string(reinterpret_cast<const char*>(kPng), sizeof kPng), "image/png");
      }
    });
    port = http.bind_to_any_port("127.0.0.1");
    if (port <= 0) {
      std::fprintf(stderr, "feed fuzzer: cannot bind to 127.0.0.1\n");
      std::abort();
    }
    thread = std::thread([this] { http.listen_after_bind(); });
    while (!http.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  std::string base() const { return "http://127.0.0.1:" + std::to_string(port); }
};

FeedServer* gServer = nullptr;
std::string gScenePath;

// Every address but the server's own goes to the server as a proxy.
void routeEverythingToLoopback(const std::string& proxy) {
  for (const char* v : {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"})
    setenv(v, proxy.c_str(), 1);
  setenv("no_proxy", "127.0.0.1", 1);
  unsetenv("NO_PROXY");
}

// Frames until no sequence runs (every fetch and picture has landed); a run that never settles
// is a hang.
void settle(Engine& engine) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  do {
    engine.frame(0.02f);
    if (engine.world().sequenceCount() == 0) return;
    std::this_thread::sleep_for(std::chrono::microseconds(100));
  } while (std::chrono::steady_clock::now() < deadline);
  std::fprintf(stderr, "feed fuzzer: the feed readers did not settle in 5 s\n");
  std::abort();
}

template <class T>
T* first() {
  return SceneObject::findObjectOfType<T>();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Log::setEcho(std::getenv("FUZZ_ECHO") != nullptr);  // FUZZ_ECHO=1: the game's log on stderr
  registerEngineComponents(Registry::instance());
  registerAdsComponents(Registry::instance());
  gServer = new FeedServer;
  gServer->start();
  routeEverythingToLoopback(gServer->base());
  WebLimits limits;
  limits.connectTimeoutSeconds = 2;
  limits.lowSpeedSeconds = 2;
  WebBackend::setLimits(limits);
  gScenePath =
      (std::filesystem::temp_directory_path() / ("backhoe-feed-fuzz-" + std::to_string(getpid()) + ".json")).string();
  std::ofstream(gScenePath) << kScene;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  {
    std::lock_guard lock(gServer->mutex);
    gServer->feed.assign(reinterpret_cast<const char*>(data), size);
  }
  CrossPromo::pickGame = 0;
  PromoIcon2::pickGame = 0;
  BrimoServerAds::pickGame = 0;

  EngineConfig config;
  config.serverBase = gServer->base();
  config.bundleId = "org.backhoe.game";
  Engine engine(config);
  if (!engine.scenes().loadNow(gScenePath, true).empty()) std::abort();
  settle(engine);
  // The rotation: the interstitial closed and followed, the icon followed, twice over.
  for (int round = 0; round < 2; ++round) {
    if (CrossPromo* promo = first<CrossPromo>()) {
      promo->showBrimoAds();
      promo->closePromoGame();
      settle(engine);
      promo->goPromoGame();
      settle(engine);
    }
    if (PromoIcon2* icon = first<PromoIcon2>()) {
      icon->goPromoGame();
      settle(engine);
    }
  }
  Log::drain();
  App::drainOpened();
  return 0;
}

#pragma once
// What the ads tests share: a headless game pointed at a loopback promo server, promo feeds
// built from a table of games, and frames run until a download-driven condition holds.

#include "LoopbackServer.h"
#include "support/TestGame.h"

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

inline constexpr const char* kAppId = "org.backhoe.game";
inline constexpr const char* kInterstitialFeed = "/vaduvavezududa/bs_android_interstitial.xml";
inline constexpr const char* kIconFeedAndroid = "/vaduvavezududa/bs_android_icon2.xml";
inline constexpr const char* kIconFeedIOS = "/vaduvavezududa/bs_ios_icon2.xml";
inline constexpr const char* kAdsSettingsFile = "/vaduvavezududa/bs_ios_ads_settings.xml";

// One game element of a promo feed.
struct FeedGame {
  int id;
  std::string promoText;
  std::string thumbURL;
  std::string link;
};

// A promo feed: the count element (none when unset) before or after the games.
inline std::string promoFeed(std::optional<int> count, const std::vector<FeedGame>& games, bool countLast = false) {
  std::string countElement = count ? "  <count id=\"" + std::to_string(*count) + "\"/>\n" : "";
  std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<games>\n";
  if (!countLast) xml += countElement;
  for (const FeedGame& g : games) {
    xml += "  <game id=\"" + std::to_string(g.id) + "\">\n    <promoText>" + g.promoText +
           "</promoText>\n    <thumbURL>" + g.thumbURL + "</thumbURL>\n    <Link>" + g.link + "</Link>\n  </game>\n";
  }
  if (countLast) xml += countElement;
  return xml + "</games>\n";
}

// An engine configuration for the loopback server.
inline EngineConfig configFor(const LoopbackServer& server, const std::string& platform = "other") {
  EngineConfig config;
  config.serverBase = server.url("");
  config.platform = platform;
  config.bundleId = kAppId;
  return config;
}

// Runs frames of 0.02 s until pred holds, at least one (a new component starts in its first
// frame); the short pause lets the download worker progress.
inline bool framesUntil(TestGame& game, const std::function<bool()>& pred, int maxFrames = 3000) {
  for (int i = 0; i < maxFrames; ++i) {
    game.frames(1);
    if (pred()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return false;
}

// How many logged lines equal text.
inline int countLogged(TestGame& game, const std::string& text) {
  int n = 0;
  for (const std::string& line : game.log()) n += line == text;
  return n;
}

// The first logged line that starts with prefix, or "".
inline std::string loggedStartingWith(TestGame& game, const std::string& prefix) {
  for (const std::string& line : game.log()) {
    if (line.rfind(prefix, 0) == 0) return line;
  }
  return "";
}

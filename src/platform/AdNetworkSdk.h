#pragma once
// The ad network SDK: full-screen interstitials and rewarded videos.
//
// Calling order: configure once; load a format's support for its units before requesting or
// showing them (requests for other units are ignored with a warning line); request; show after
// the "loaded" event. Events are class-wide lists: every handler added stays until removed.
//
// The desktop build has no ad inventory and no ad screen of its own: a request for a known unit
// loads at once (or fails with "no fill" when fill is off), and what the viewer does on the ad
// screen (click, dismiss, close with or without the reward) comes from the host through Viewer.
// Everything, events included, happens on the main thread, synchronously inside the call.

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace AdNetworkSdk {

// The SDK's name, for log lines that name it.
inline constexpr const char* kName = "AdNetwork SDK";

// A class-wide event: handlers run in the order they were added.
template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;
  // Adds a handler; the ticket removes it again.
  int add(Handler handler) {
    handlers_.emplace_back(next_, std::move(handler));
    return next_++;
  }
  void remove(int ticket) {
    std::erase_if(handlers_, [&](const auto& h) { return h.first == ticket; });
  }
  void clear() { handlers_.clear(); }
  std::size_t size() const { return handlers_.size(); }
  // Runs every handler; a handler may add or remove handlers (they apply from the next raise).
  void raise(Args... args) const {
    const auto snapshot = handlers_;
    for (const auto& h : snapshot) h.second(args...);
  }

 private:
  std::vector<std::pair<int, Handler>> handlers_;
  int next_ = 1;
};

enum class AdCategory { All };

// One interstitial unit and the ad categories it may show.
struct InterstitialUnit {
  std::string unitId;
  AdCategory category = AdCategory::All;
};

// What a closed rewarded video reports.
struct RewardData {
  std::string name;
  float amount = 0.0f;
  bool converted = false;  // the viewer earned the reward
  // "name: N, amount: A"
  std::string text() const;
};

struct Events {
  Event<> interstitialLoaded;
  Event<std::string> interstitialFailed;  // error text
  Event<> interstitialShown;
  Event<std::string> interstitialShowFailed;  // unit id
  Event<> interstitialClicked;
  Event<> interstitialDismissed;
  Event<std::string> rewardedVideoLoaded;      // unit id
  Event<std::string> rewardedVideoFailed;      // error text
  Event<std::string> rewardedVideoShowFailed;  // unit id
  Event<> rewardedVideoShown;
  Event<std::string> rewardedVideoClicked;  // unit id
  Event<RewardData> rewardedVideoClosed;
};
Events& events();

// Configuration: the API key is kept, never logged.
void configure(const std::string& appId, const std::string& apiKey);
bool isConfigured();
const std::string& appId();

// Interstitials
void loadInterstitial(const std::vector<InterstitialUnit>& units);
void requestInterstitial(const std::string& unitId);
void showInterstitial(const std::string& unitId);

// Rewarded videos
void loadRewardedVideo(const std::vector<std::string>& unitIds);
void requestRewardedVideo(const std::string& unitId);
bool isRewardedVideoReady(const std::string& unitId);
void showRewardedVideo(const std::string& unitId, const std::string& rewardId, const std::string& userId);
// Deletes the video files kept for a unit.
void deleteCachedVideos(const std::string& unitId);
bool hasCachedVideo(const std::string& unitId);

// What the viewer does on the ad screen (the host's side on desktop).
namespace Viewer {
// With fill off every load fails with a "no fill" error.
void setFill(bool fill);
void clickInterstitial();
void dismissInterstitial();
void clickRewardedVideo();
void closeRewardedVideo(bool earned);
}  // namespace Viewer

// Forgets configuration, units, loaded ads and every handler.
void reset();

}  // namespace AdNetworkSdk

#pragma once
// A thin wrapper over the ad network SDK for interstitials and rewarded videos: configures the
// SDK, listens to every one of its events (logging each), keeps three flags and offers
// initialise / request / show / reload per format. A plain object that a host creates and drives.
// In a development build every id is replaced by the development configuration (settings).

#include "platform/AdNetworkSdk.h"

#include <functional>
#include <string>
#include <vector>

class AdNetworkBrimo {
 public:
  AdNetworkBrimo() = default;
  // Takes this wrapper's handlers off the SDK's events.
  ~AdNetworkBrimo();
  AdNetworkBrimo(const AdNetworkBrimo&) = delete;
  AdNetworkBrimo& operator=(const AdNetworkBrimo&) = delete;

  bool NetworkConfigured = false;          // set at the end of initNetworkConfig
  bool NetworkInterstitialLoaded = false;  // between an interstitial's loaded and dismissed events
  bool NetworkRewardedLoaded = false;      // between a rewarded video's loaded and closed events
  std::string InterstitialID;              // stored by the last requestNetworkInterstitial
  std::string RewardUnitID;                // stored by the last requestNetworkRewarded

  // Registers the twelve event handlers (again on every call), configures the SDK, logs.
  void initNetworkConfig(std::string appid, std::string apikey);

  // Interstitials
  void initializeNetworkInterstitial(const std::string& interstitialUnitId);
  void requestNetworkInterstitial(const std::string& interstitialUnitId);
  void showInterstitial(const std::string& interstitialUnitId);
  void ReloadNetworkInterstitial();

  // Rewarded videos
  void initializeNetworkRewarded(const std::string& rewardedUnitId);
  void requestNetworkRewarded(const std::string& rewardedUnitId);
  void ShowNetworkRewarded(const std::string& rewardedUnitId);
  void ReloadNetworkRewarded();
  void clearCacheRewardedVideo();

  // One log line: the network's name, ": ", the text, a line break and a rule of hyphens.
  void networkLog(const std::string& log);

  // SDK event handlers
  void onInterstitialLoadedEvent();
  void onInterstitialFailedEvent(const std::string& error);
  void onInterstitialShownEvent();
  void onInterstitialShownFailedEvent(const std::string& unitId);
  void onInterstitialClickedEvent();
  void onInterstitialDismissedEvent();
  void onRewardedVideoLoadedEvent(const std::string& unitId);
  void onRewardedVideoFailedEvent(const std::string& error);
  void onRewardedVideoShownFailedEvent(const std::string& unitId);
  void onRewardedVideoShownEvent();
  void onRewardedVideoClickedEvent(const std::string& text);
  void onRewardedVideoClosedEvent(const AdNetworkSdk::RewardData& reward);

 private:
  void registerHandlers();
  // The id to use: the given one, or the development unit in a development build.
  std::string interstitialUnit(const std::string& given) const;
  std::string rewardedUnit(const std::string& given) const;

  std::vector<std::function<void()>> unregister_;
};

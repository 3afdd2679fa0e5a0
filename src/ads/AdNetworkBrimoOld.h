#pragma once
// The older ad network wrapper: a scene component with its ad-unit ids as scene fields, which
// configures the SDK by itself when it starts and listens only for rewarded-video failures.

#include "platform/Component.h"

#include <string>

template <class T>
class ClassBuilder;

class AdNetworkBrimoOld : public Component {
 public:
  AdNetworkBrimoOld();

  std::string adUnit;     // interstitial unit; default from settings
  std::string rewAdUnit;  // rewarded-video unit; default from settings

  // First activation: configures the SDK.
  void start() override;

  void initializeInterstitial();
  void requestInterstitial();
  void showInterstitial();
  // Loads rewarded-video support and adds the failure logger (once more on every call).
  void initRewardedVideo();
  void requestRewardedVideo();
  void showRewardedVideo();
  void clearCacheRewardedVideo();

  static void describe(ClassBuilder<AdNetworkBrimoOld>& c);
};

/*
 * Drives the ad SDK as a scene component with one interstitial unit and one rewarded unit, both
 * held as fields. start configures the SDK from the settings, and the other methods then pass the
 * current field values to it, so a changed unit takes effect at the next call. No loaded state is
 * kept here: readiness is asked of the SDK when a rewarded video is to be shown.
 */
#include "ads/AdNetworkBrimoOld.h"

#include "ads/AdNetworkConfig.h"
#include "platform/AdNetworkSdk.h"
#include "platform/App.h"
#include "platform/Log.h"
#include "platform/Registry.h"

#include <functional>

namespace {

// The class-wide rewarded-video failure logger: the error text is the whole line.
const std::function<void(const std::string&)>& failureLogger() {
  // Built on the first call and shared by all instances. It captures nothing, so it can stay
  // registered after the component that added it is gone.
  static const std::function<void(const std::string&)> logger = [](const std::string& error) { Log::line(error); };
  return logger;
}

}  // namespace

// Plain defaults: a scene usually sets its own units, so an unset default is not worth a line.
AdNetworkBrimoOld::AdNetworkBrimoOld()
    : adUnit(App::setting(AdNetworkConfig::kOldInterstitialUnit)),
      rewAdUnit(App::setting(AdNetworkConfig::kOldRewardedUnit)) {}

// The app id and key come from the configuration in every build; there is no development switch
// here.
void AdNetworkBrimoOld::start() {
  const std::string appId = AdNetworkConfig::digits(AdNetworkConfig::kOldAppId, 6);
  AdNetworkSdk::configure(appId, AdNetworkConfig::apiKey());
  Log::line(std::string(AdNetworkSdk::kName) + " configured with app id " + appId);
}

void AdNetworkBrimoOld::initializeInterstitial() {
  AdNetworkSdk::loadInterstitial({{adUnit, AdNetworkSdk::AdCategory::All}});
  Log::line(std::string("Initialising ") + AdNetworkSdk::kName + " interstitial");
}

void AdNetworkBrimoOld::requestInterstitial() {
  AdNetworkSdk::requestInterstitial(adUnit);
  Log::line(std::string("Requesting ") + AdNetworkSdk::kName + " interstitial " + adUnit);
}

void AdNetworkBrimoOld::showInterstitial() {
  AdNetworkSdk::showInterstitial(adUnit);
  Log::line(std::string("Displaying ") + AdNetworkSdk::kName + " interstitial");
}

void AdNetworkBrimoOld::initRewardedVideo() {
  AdNetworkSdk::loadRewardedVideo({rewAdUnit});
  // The ticket from add is not kept, so this class never takes the logger off the event.
  AdNetworkSdk::events().rewardedVideoFailed.add(failureLogger());
}

void AdNetworkBrimoOld::requestRewardedVideo() { AdNetworkSdk::requestRewardedVideo(rewAdUnit); }

void AdNetworkBrimoOld::showRewardedVideo() {
  // Without a ready video the call ends silently, with no log line and no new request.
  if (AdNetworkSdk::isRewardedVideoReady(rewAdUnit)) AdNetworkSdk::showRewardedVideo(rewAdUnit, "1", "1");
}

void AdNetworkBrimoOld::clearCacheRewardedVideo() { AdNetworkSdk::deleteCachedVideos(rewAdUnit); }

// Exposes both units as fields and seven methods as operations under these names. The names are
// strings, so renaming a C++ member does not change what callers by name must use. start is not
// among the operations.
void AdNetworkBrimoOld::describe(ClassBuilder<AdNetworkBrimoOld>& c) {
  c.field("adUnit", &AdNetworkBrimoOld::adUnit)
      .field("rewAdUnit", &AdNetworkBrimoOld::rewAdUnit)
      .op("initializeInterstitial", &AdNetworkBrimoOld::initializeInterstitial)
      .op("requestInterstitial", &AdNetworkBrimoOld::requestInterstitial)
      .op("showInterstitial", &AdNetworkBrimoOld::showInterstitial)
      .op("initRewardedVideo", &AdNetworkBrimoOld::initRewardedVideo)
      .op("requestRewardedVideo", &AdNetworkBrimoOld::requestRewardedVideo)
      .op("showRewardedVideo", &AdNetworkBrimoOld::showRewardedVideo)
      .op("clearCacheRewardedVideo", &AdNetworkBrimoOld::clearCacheRewardedVideo);
}

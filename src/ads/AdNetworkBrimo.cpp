/*
 * Passes interstitial and rewarded video calls on to the SDK's static functions and turns the
 * SDK's events back into log lines and flags. initNetworkConfig has to come first: until it has
 * registered the handlers, no event reaches this object and the loaded flags stay false. A request
 * stores the unit it resolved, and the reload and cache-clearing methods work on that stored unit,
 * whereas the show methods resolve the id they are given. Nothing here requests a following ad by
 * itself; the host does that through the request or reload methods.
 */
#include "ads/AdNetworkBrimo.h"

#include "ads/AdNetworkConfig.h"
#include "platform/App.h"
#include "platform/Log.h"

namespace {

// Adds the handler and returns a function that takes it off again. The ticket is copied but the
// event is held by reference, so the event must outlive the returned function.
template <class Ev, class Fn>
std::function<void()> listen(Ev& event, Fn handler) {
  const int ticket = event.add(std::move(handler));
  return [&event, ticket] { event.remove(ticket); };
}

}  // namespace

AdNetworkBrimo::~AdNetworkBrimo() {
  // The handlers capture this, so any left registered would be called on a destroyed object.
  for (auto& off : unregister_) off();
}

void AdNetworkBrimo::initNetworkConfig(std::string appid, std::string apikey) {
  // Registered ahead of configure, so that an event raised while the SDK is being configured is
  // already heard.
  registerHandlers();
  if (App::isDevelopmentBuild()) {
    // Both parameters are the method's own copies, so replacing them here leaves the caller's
    // strings alone, and configure and the log line both see the replaced app id.
    appid = AdNetworkConfig::digits(AdNetworkConfig::kDevAppId, 6);
    apikey = AdNetworkConfig::apiKey();
  }
  AdNetworkSdk::configure(appid, apikey);
  Log::line(std::string(AdNetworkSdk::kName) + " configured with app id " + appid);
  NetworkConfigured = true;
}

// Each entry in unregister_ undoes one registration. A repeated call appends a further set without
// dropping the earlier entries, so the destructor still removes them all. A new SDK event needs
// its line here to reach a handler.
void AdNetworkBrimo::registerHandlers() {
  AdNetworkSdk::Events& e = AdNetworkSdk::events();
  unregister_.push_back(listen(e.interstitialLoaded, [this] { onInterstitialLoadedEvent(); }));
  unregister_.push_back(listen(e.interstitialFailed, [this](const std::string& s) { onInterstitialFailedEvent(s); }));
  unregister_.push_back(listen(e.interstitialShown, [this] { onInterstitialShownEvent(); }));
  unregister_.push_back(
      listen(e.interstitialShowFailed, [this](const std::string& s) { onInterstitialShownFailedEvent(s); }));
  unregister_.push_back(listen(e.interstitialClicked, [this] { onInterstitialClickedEvent(); }));
  unregister_.push_back(listen(e.interstitialDismissed, [this] { onInterstitialDismissedEvent(); }));
  unregister_.push_back(listen(e.rewardedVideoLoaded, [this](const std::string& s) { onRewardedVideoLoadedEvent(s); }));
  unregister_.push_back(listen(e.rewardedVideoFailed, [this](const std::string& s) { onRewardedVideoFailedEvent(s); }));
  unregister_.push_back(
      listen(e.rewardedVideoShowFailed, [this](const std::string& s) { onRewardedVideoShownFailedEvent(s); }));
  unregister_.push_back(listen(e.rewardedVideoShown, [this] { onRewardedVideoShownEvent(); }));
  unregister_.push_back(
      listen(e.rewardedVideoClicked, [this](const std::string& s) { onRewardedVideoClickedEvent(s); }));
  unregister_.push_back(
      listen(e.rewardedVideoClosed, [this](const AdNetworkSdk::RewardData& r) { onRewardedVideoClosedEvent(r); }));
}

// Resolved at each call rather than once at configuration. In a development build the given id is
// ignored, even when it is empty.
std::string AdNetworkBrimo::interstitialUnit(const std::string& given) const {
  if (!App::isDevelopmentBuild()) return given;
  return AdNetworkConfig::digits(AdNetworkConfig::kDevInterstitialUnit, 5);
}

std::string AdNetworkBrimo::rewardedUnit(const std::string& given) const {
  if (!App::isDevelopmentBuild()) return given;
  return AdNetworkConfig::digits(AdNetworkConfig::kDevRewardedUnit, 5);
}

// ---- interstitials

void AdNetworkBrimo::initializeNetworkInterstitial(const std::string& interstitialUnitId) {
  // InterstitialID is not set here, so a reload after this call alone does nothing; only a request
  // stores the unit.
  AdNetworkSdk::loadInterstitial({{interstitialUnit(interstitialUnitId), AdNetworkSdk::AdCategory::All}});
  Log::line(std::string("Initialising ") + AdNetworkSdk::kName + " interstitial");
}

void AdNetworkBrimo::requestNetworkInterstitial(const std::string& interstitialUnitId) {
  // The id is stored after resolving, so ReloadNetworkInterstitial can pass it to the SDK as it
  // stands.
  InterstitialID = interstitialUnit(interstitialUnitId);
  AdNetworkSdk::requestInterstitial(InterstitialID);
  Log::line(std::string("Requesting ") + AdNetworkSdk::kName + " interstitial " + InterstitialID);
}

void AdNetworkBrimo::showInterstitial(const std::string& interstitialUnitId) {
  // Uses the unit passed in, not InterstitialID, and does not consult NetworkInterstitialLoaded;
  // the host picks the moment and names the unit it requested.
  AdNetworkSdk::showInterstitial(interstitialUnit(interstitialUnitId));
  Log::line(std::string("Displaying ") + AdNetworkSdk::kName + " interstitial");
}

void AdNetworkBrimo::ReloadNetworkInterstitial() {
  // Empty until the first request, when there is no unit to ask for again.
  if (InterstitialID.empty()) return;
  AdNetworkSdk::requestInterstitial(InterstitialID);
}

// ---- rewarded videos

void AdNetworkBrimo::initializeNetworkRewarded(const std::string& rewardedUnitId) {
  AdNetworkSdk::loadRewardedVideo({rewardedUnit(rewardedUnitId)});
}

void AdNetworkBrimo::requestNetworkRewarded(const std::string& rewardedUnitId) {
  RewardUnitID = rewardedUnit(rewardedUnitId);
  AdNetworkSdk::requestRewardedVideo(RewardUnitID);
  Log::line(std::string("Requesting ") + AdNetworkSdk::kName + " rewarded video " + RewardUnitID);
}

void AdNetworkBrimo::ShowNetworkRewarded(const std::string& rewardedUnitId) {
  const std::string unit = rewardedUnit(rewardedUnitId);
  // When the SDK has no video ready for this unit the call does nothing and logs nothing, so a
  // host that must react has to check readiness itself.
  if (AdNetworkSdk::isRewardedVideoReady(unit)) AdNetworkSdk::showRewardedVideo(unit, "1", "1");
}

void AdNetworkBrimo::ReloadNetworkRewarded() {
  if (RewardUnitID.empty()) return;
  AdNetworkSdk::requestRewardedVideo(RewardUnitID);
}

void AdNetworkBrimo::clearCacheRewardedVideo() {
  // Works on the last requested unit, which need not be the one last shown if the host uses
  // several.
  if (RewardUnitID.empty()) return;
  AdNetworkSdk::deleteCachedVideos(RewardUnitID);
}

void AdNetworkBrimo::networkLog(const std::string& log) {
  Log::line("AdNetwork: " + log + "\n" + std::string(30, '-'));
}

// ---- event handlers

void AdNetworkBrimo::onInterstitialLoadedEvent() {
  networkLog("onInterstitialLoadedEvent");
  NetworkInterstitialLoaded = true;
}

// The loaded flag is left as it was: a failed request does not reset a flag set by an earlier
// load.
void AdNetworkBrimo::onInterstitialFailedEvent(const std::string& error) {
  networkLog("onInterstitialFailedEvent: " + error);
}

void AdNetworkBrimo::onInterstitialShownEvent() { networkLog("onInterstitialShownEvent"); }

void AdNetworkBrimo::onInterstitialShownFailedEvent(const std::string& unitId) {
  networkLog("onInterstitialShownFailedEvent: " + unitId);
}

void AdNetworkBrimo::onInterstitialClickedEvent() { networkLog("onInterstitialClickedEvent"); }

void AdNetworkBrimo::onInterstitialDismissedEvent() {
  networkLog("onInterstitialDismissedEvent");
  // Only a dismissal resets this flag; a failed show leaves it true.
  NetworkInterstitialLoaded = false;
}

// One flag serves every rewarded unit. The unit id goes to the log only, so with several units the
// flag cannot tell which one has loaded.
void AdNetworkBrimo::onRewardedVideoLoadedEvent(const std::string& unitId) {
  networkLog("onRewardedVideoLoadedEvent: " + unitId);
  NetworkRewardedLoaded = true;
}

void AdNetworkBrimo::onRewardedVideoFailedEvent(const std::string& error) {
  networkLog("onRewardedVideoFailedEvent: " + error);
}

void AdNetworkBrimo::onRewardedVideoShownFailedEvent(const std::string& unitId) {
  networkLog("onRewardedVideoShownFailedEvent: " + unitId);
}

void AdNetworkBrimo::onRewardedVideoShownEvent() { networkLog("onRewardedVideoShownEvent"); }

void AdNetworkBrimo::onRewardedVideoClickedEvent(const std::string& text) {
  networkLog("onRewardedVideoClickedEvent: " + text);
}

// The reward is only logged, not handed to the host. A video closed without converting logs
// "onRewardedVideoClosedEvent: No Reward". The cached videos of the last requested unit are
// deleted each time, so another video has to be requested after a close.
void AdNetworkBrimo::onRewardedVideoClosedEvent(const AdNetworkSdk::RewardData& reward) {
  NetworkRewardedLoaded = false;
  clearCacheRewardedVideo();
  networkLog("onRewardedVideoClosedEvent: " + (reward.converted ? reward.text() : std::string("No Reward")));
}

// The desktop ad network SDK: keeps which units are known and loaded, and raises its events
// at once on the main thread.

#include "platform/AdNetworkSdk.h"

#include "platform/Log.h"

#include <cstdio>
#include <map>
#include <set>

namespace AdNetworkSdk {
namespace {

// One record holds the whole SDK. A unit moves from a units set (known) to a loaded or ready set,
// then to the on-screen string, and leaves that string when dismissed or closed. Interstitials and
// rewarded videos go through this separately, so one of each may be on screen at once.
struct SdkState {
  std::string appId;
  std::string apiKey;
  bool configured = false;
  bool fill = true;
  std::set<std::string> interstitialUnits;
  std::set<std::string> rewardedUnits;
  std::set<std::string> interstitialLoaded;
  std::set<std::string> rewardedReady;
  std::set<std::string> cachedVideos;
  std::string interstitialOnScreen;  // unit shown and not yet dismissed
  std::string rewardedOnScreen;
};

SdkState& state() {
  static SdkState s;
  return s;
}

void warn(const std::string& text) { Log::line(std::string(kName) + " warning: " + text); }

// Gate for every request and show: the SDK must be configured and the unit already registered in
// `units`. A refusal is only logged and raises no event, so a caller waiting for a failure event
// gets none.
bool ready(const char* what, const std::string& unitId, const std::set<std::string>& units) {
  if (!state().configured) {
    warn(std::string("not configured; ") + what + " for unit " + unitId + " ignored");
    return false;
  }
  if (!units.count(unitId)) {
    warn(std::string(what) + " for unit " + unitId + " ignored: the unit was not loaded");
    return false;
  }
  return true;
}

}  // namespace

std::string RewardData::text() const {
  char amountText[32];
  // %g drops trailing zeros, so an amount of 1.0 prints as "1" and 2.5 as "2.5".
  std::snprintf(amountText, sizeof amountText, "%g", static_cast<double>(amount));
  return "name: " + name + ", amount: " + amountText;
}

Events& events() {
  static Events e;
  return e;
}

void configure(const std::string& appId, const std::string& apiKey) {
  SdkState& s = state();
  // An empty id changes nothing: an earlier configuration stays in force.
  if (appId.empty()) {
    warn("configure without an app id ignored");
    return;
  }
  s.appId = appId;
  s.apiKey = apiKey;
  s.configured = true;
}

bool isConfigured() { return state().configured; }

const std::string& appId() { return state().appId; }

// Only registers the units. A show needs a successful requestInterstitial as well, and registering
// a unit twice has no effect.
void loadInterstitial(const std::vector<InterstitialUnit>& units) {
  for (const InterstitialUnit& u : units) state().interstitialUnits.insert(u.unitId);
}

void requestInterstitial(const std::string& unitId) {
  if (!ready("interstitial request", unitId, state().interstitialUnits)) return;
  if (!state().fill) return events().interstitialFailed.raise("no fill for unit " + unitId);
  // The unit is marked before the event goes out, so a handler may show it straight away.
  state().interstitialLoaded.insert(unitId);
  events().interstitialLoaded.raise();
}

void showInterstitial(const std::string& unitId) {
  SdkState& s = state();
  if (!ready("interstitial show", unitId, s.interstitialUnits)) return;
  // Fails when the unit has no load waiting or another interstitial is still up. In the second
  // case the load is kept and can be shown after the dismissal.
  if (!s.interstitialLoaded.count(unitId) || !s.interstitialOnScreen.empty()) {
    return events().interstitialShowFailed.raise(unitId);
  }
  // One load pays for one show; the next show of this unit needs a new request.
  s.interstitialLoaded.erase(unitId);
  s.interstitialOnScreen = unitId;
  events().interstitialShown.raise();
}

void loadRewardedVideo(const std::vector<std::string>& unitIds) {
  for (const std::string& u : unitIds) state().rewardedUnits.insert(u);
}

void requestRewardedVideo(const std::string& unitId) {
  if (!ready("rewarded video request", unitId, state().rewardedUnits)) return;
  if (!state().fill) return events().rewardedVideoFailed.raise("no fill for unit " + unitId);
  // Readiness and the cached mark are set together but end separately: a show uses up the
  // readiness, while only deleteCachedVideos or reset removes the mark.
  state().rewardedReady.insert(unitId);
  state().cachedVideos.insert(unitId);
  events().rewardedVideoLoaded.raise(unitId);
}

bool isRewardedVideoReady(const std::string& unitId) { return state().rewardedReady.count(unitId) > 0; }

void showRewardedVideo(const std::string& unitId, const std::string& rewardId, const std::string& userId) {
  (void)rewardId;
  (void)userId;
  SdkState& s = state();
  if (!ready("rewarded video show", unitId, s.rewardedUnits)) return;
  if (!s.rewardedReady.count(unitId) || !s.rewardedOnScreen.empty()) {
    // Unlike the gate above, which only logs, a known unit that cannot be shown now is reported
    // through an event.
    return events().rewardedVideoShowFailed.raise(unitId);
  }
  s.rewardedReady.erase(unitId);
  s.rewardedOnScreen = unitId;
  events().rewardedVideoShown.raise();
}

void deleteCachedVideos(const std::string& unitId) { state().cachedVideos.erase(unitId); }

bool hasCachedVideo(const std::string& unitId) { return state().cachedVideos.count(unitId) > 0; }

namespace Viewer {

// Affects later requests only; units already loaded can still be shown.
void setFill(bool fill) { state().fill = fill; }

void clickInterstitial() {
  if (!state().interstitialOnScreen.empty()) events().interstitialClicked.raise();
}

void dismissInterstitial() {
  if (state().interstitialOnScreen.empty()) return;
  // Cleared before the event so that a handler can show the next interstitial at once.
  state().interstitialOnScreen.clear();
  events().interstitialDismissed.raise();
}

void clickRewardedVideo() {
  if (!state().rewardedOnScreen.empty()) events().rewardedVideoClicked.raise(state().rewardedOnScreen);
}

// `earned` is passed on in the reward data, so the closed event is raised whether or not the
// reward was earned. With no video on screen nothing is raised.
void closeRewardedVideo(bool earned) {
  if (state().rewardedOnScreen.empty()) return;
  state().rewardedOnScreen.clear();
  events().rewardedVideoClosed.raise(RewardData{"reward", 1.0f, earned});
}

}  // namespace Viewer

// Also drops every subscribed handler, and fill goes back to true. Listeners must subscribe again
// afterwards.
void reset() {
  state() = SdkState{};
  events() = Events{};
}

}  // namespace AdNetworkSdk

#pragma once
// The ad formats an ad plan can name.

#include "platform/Codec.h"

#include <utility>
#include <vector>

enum class AdNetwork : int {
  EMPTY = 0,
  ADMOBINTERSTITIAL = 1,
  ADMOBHOUSEINTERSTITIAL = 2,
  BRIMOINTERSTITIAL = 3,  // the cross-promotion interstitial
  ADMOBREWARDEDVIDEO = 4,
  EngineAdsVideo = 5,          // the engine maker's ad service: video
  EngineAdsRewardedVideo = 6,  // ... and rewarded video
  NetworkINTERSTITIAL = 7,     // the ad-network wrapper's interstitial
  NetworkRewarded = 8,         // ... and rewarded video
};

// Scene files may name the members.
template <>
struct EnumNames<AdNetwork> {
  static std::vector<std::pair<const char*, int>> names() {
    return {{"EMPTY", 0},
            {"ADMOBINTERSTITIAL", 1},
            {"ADMOBHOUSEINTERSTITIAL", 2},
            {"BRIMOINTERSTITIAL", 3},
            {"ADMOBREWARDEDVIDEO", 4},
            {"EngineAdsVideo", 5},
            {"EngineAdsRewardedVideo", 6},
            {"NetworkINTERSTITIAL", 7},
            {"NetworkRewarded", 8}};
  }
};

#pragma once
// The ad network's ids and key come from settings (--setting KEY=VALUE or $BACKHOE_KEY with the
// key upper-cased), never from the code. A missing or misshapen value is reported by name;
// the API key's value never reaches the log.

#include <string>

namespace AdNetworkConfig {

// Setting names.
inline constexpr const char* kDevAppId = "adnetwork.dev_app_id";                        // six digits
inline constexpr const char* kApiKey = "adnetwork.api_key";                             // 32 lowercase hex
inline constexpr const char* kDevInterstitialUnit = "adnetwork.dev_interstitial_unit";  // five digits
inline constexpr const char* kDevRewardedUnit = "adnetwork.dev_rewarded_unit";          // five digits
inline constexpr const char* kOldAppId = "adnetwork.old_app_id";                        // six digits
inline constexpr const char* kOldInterstitialUnit = "adnetwork.old_interstitial_unit";  // five digits
inline constexpr const char* kOldRewardedUnit = "adnetwork.old_rewarded_unit";          // five digits

// The value of a setting that should be `digits` decimal digits; logs when unset or misshapen.
std::string digits(const char* setting, int digits);
// The API key; logs (without the value) when unset or not 32 lowercase hexadecimal characters.
std::string apiKey();

}  // namespace AdNetworkConfig

#pragma once
// The maker's promo feed, shared by the interstitial, the promo icon and the ads settings:
//   <games> <count id="N"/> <game id="1"> ...children... </game> ... </games>
// Ids are decimal signed 16-bit numbers; element and attribute names are case-sensitive.

#include "platform/Xml.h"

#include <stdexcept>
#include <string>

class SceneObject;

// A feed that cannot be read: not well-formed, an id that is not a 16-bit number, a missing
// child element. It ends the fetch that read it; what was assigned before it stays.
class FeedFault : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

namespace PromoFeed {

// The paths of the feeds on the maker's web server.
inline constexpr const char* kInterstitialPath = "/vaduvavezududa/bs_android_interstitial.xml";
inline constexpr const char* kIconPathIOS = "/vaduvavezududa/bs_ios_icon2.xml";
inline constexpr const char* kIconPathAndroid = "/vaduvavezududa/bs_android_icon2.xml";
inline constexpr const char* kAdsSettingsPath = "/vaduvavezududa/bs_ios_ads_settings.xml";

// The configured server base address + path.
std::string address(const char* path);
// One of three addresses by the reported platform: "android", "ios", anything else.
const std::string& forPlatform(const std::string& android, const std::string& ios, const std::string& other);

// Parses the feed text; throws FeedFault when it is not well-formed.
void parse(XmlDocument& doc, const std::string& text);
// The "id" attribute of a count or game element; throws FeedFault unless it is a 16-bit number.
int16_t id(const XmlNode& element);
// The inner text of the named child element; throws FeedFault when there is none.
std::string childText(const XmlNode& element, const char* child);

// Reads a game entry's promoText, thumbURL and Link children, in that order; throws
// FeedFault at the first one missing (those before it keep their new values).
void readGame(const XmlNode& game, std::string& promoText, std::string& thumbURL, std::string& link);
// True when `ownInARow + 1` entries of this app in a row cover the rotation of `count` games:
// fetching again would only find this app again.
bool wholeRotationIsOwn(int ownInARow, int count);

// The next id of the rotation: pick + 1 while below count, else 1.
double advance(double pick, int count);
// True when text contains the running app's identifier (case-sensitive).
bool mentionsThisApp(const std::string& text);

// One line for a scene reference that is not set, naming class, field and object.
void logMissing(const char* className, const char* field, const SceneObject& object);

}  // namespace PromoFeed

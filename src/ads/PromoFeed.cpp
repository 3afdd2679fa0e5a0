/*
 * Holds the feed rules that the promo components and the ads settings share: choosing an address,
 * reading ids and texts, and stepping the rotation. Input that cannot be read becomes a FeedFault,
 * so the readers return plain values and a caller can catch once around a whole feed. No state is
 * kept here; position and count belong to the callers.
 */
#include "ads/PromoFeed.h"

#include <algorithm>

#include "platform/App.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"

namespace PromoFeed {

std::string address(const char* path) { return App::serverBase() + path; }

// Returns a reference to one of its arguments, so the strings passed in must outlive the result.
const std::string& forPlatform(const std::string& android, const std::string& ios, const std::string& other) {
  const std::string& platform = App::platform();
  if (platform == "android") return android;
  if (platform == "ios") return ios;
  return other;
}

void parse(XmlDocument& doc, const std::string& text) {
  if (!doc.parse(text)) throw FeedFault(doc.error());
}

int16_t id(const XmlNode& element) {
  std::optional<std::string> text = element.attribute("id");
  if (!text) throw FeedFault("a " + element.name() + " element has no \"id\" attribute");
  Int16Conversion converted = toInt16(*text);
  if (!converted.ok) throw FeedFault("the id of a " + element.name() + " element: " + converted.error);
  return converted.value;
}

std::string childText(const XmlNode& element, const char* child) {
  XmlNode node = element.child(child);
  if (!node.exists()) {
    // The id serves only the message, so "?" replaces a missing one.
    throw FeedFault("the " + element.name() + " element with id " + element.attribute("id").value_or("?") + " has no " +
                    child + " element");
  }
  return node.innerText();
}

void readGame(const XmlNode& game, std::string& promoText, std::string& thumbURL, std::string& link) {
  promoText = childText(game, "promoText");
  thumbURL = childText(game, "thumbURL");
  link = childText(game, "Link");
}

// ownInARow leaves out the entry just found, hence the + 1. A count of 1 or less is covered by the
// first own entry.
bool wholeRotationIsOwn(int ownInARow, int count) { return ownInARow + 1 >= std::max(count, 1); }

// With a count of 3, 0 gives 1, 2 gives 3 and 3 gives 1. A pick left above a count that has shrunk
// also returns to 1.
double advance(double pick, int count) { return pick < count ? pick + 1 : 1; }

bool mentionsThisApp(const std::string& text) {
  // An unset identifier would be found in every text and hide every game.
  const std::string& app = App::bundleId();
  return !app.empty() && text.find(app) != std::string::npos;
}

void logMissing(const char* className, const char* field, const SceneObject& object) {
  Log::line(std::string(className) + "." + field + " is not set on " + object.path() + ": step skipped");
}

}  // namespace PromoFeed

/*
 * Downloads the ads settings and decides from this app's entry whether ads are allowed. awake()
 * settles which instance is the singleton, and start() lets only that one fetch. The fetch reads
 * the count before the games because the count bounds the walk over them. The walk position is
 * class-wide and is not reset here, so a second walk would begin where the first ended.
 */
#include "ads/BrimoServerAds.h"

#include "ads/PromoFeed.h"
#include "platform/Log.h"
#include "platform/Registry.h"
#include "platform/SceneObject.h"
#include "platform/Web.h"

BrimoServerAds* BrimoServerAds::_instance = nullptr;
double BrimoServerAds::pickGame = 0;

BrimoServerAds::BrimoServerAds()
    : crossPromoXMLUrlIOS(PromoFeed::address(PromoFeed::kAdsSettingsPath)),
      crossPromoXMLUrlWeb(crossPromoXMLUrlIOS),
      crossPromoXMLUrlAndroid(crossPromoXMLUrlIOS) {}

// Also when the engine frees the object without its destroy handler (shutting down).
BrimoServerAds::~BrimoServerAds() {
  if (_instance == this) _instance = nullptr;
}

// Covers calls made before awake() has registered an instance. The object found here later sees
// itself registered in its own awake() and does nothing more.
BrimoServerAds* BrimoServerAds::Instance() {
  if (!_instance) {
    _instance = SceneObject::findObjectOfType<BrimoServerAds>();
    if (_instance) SceneObject::dontDestroyOnLoad(_instance->object());
  }
  return _instance;
}

void BrimoServerAds::awake() {
  if (!_instance) {
    _instance = this;
    SceneObject::dontDestroyOnLoad(object());
  } else if (_instance != this) {
    SceneObject::destroy(object());
  }
}

void BrimoServerAds::start() {
  // A copy on its way out must not walk the class-wide position.
  if (_instance != this) return;
  startSequence(fetchSettings());
}

void BrimoServerAds::onDestroy() {
  // The comparison matters: a discarded copy is destroyed too and must not clear the registration
  // of the instance that stays.
  if (_instance == this) _instance = nullptr;
}

Sequence BrimoServerAds::fetchSettings() {
  WebRequest file;
  file.start(settingsAddress(), DownloadKind::Text);
  // Named: GCC 12 mishandles a capturing lambda written inside a co_await expression.
  auto finished = [&file] { return file.isDone(); };
  co_await Wait::until(finished);
  if (!file.error().empty()) {
    Log::line("Brimo icon ERROR: " + file.error());
    co_return;
  }

  try {
    XmlDocument doc;
    PromoFeed::parse(doc, file.text());
    ProcessGamesCount(doc.select("games/count"));
    ProcessGames(doc.select("games/game"));
  } catch (const FeedFault& fault) {
    Log::line(std::string("Brimo ads settings bad file: ") + fault.what());
  }
}

const std::string& BrimoServerAds::settingsAddress() const {
  return PromoFeed::forPlatform(crossPromoXMLUrlAndroid, crossPromoXMLUrlIOS, crossPromoXMLUrlWeb);
}

void BrimoServerAds::ProcessGamesCount(const XmlNodeList& counts) {
  // The last count element wins; with none, the earlier count stays.
  for (const XmlNode& count : counts) countAds = PromoFeed::id(count);
}

void BrimoServerAds::ProcessGames(const XmlNodeList& games) {
  for (const XmlNode& game : games) {
    // The position stops at the count: no wrapping here.
    if (pickGame < countAds) pickGame = pickGame + 1;
    // The position moves one step per element, so entries must stand in id order: from 0, ids 1,
    // 2, 3 match in turn, while 2, 1 match at neither.
    if (PromoFeed::id(game) != pickGame) continue;
    promoText = PromoFeed::childText(game, "bundleId");
    if (PromoFeed::mentionsThisApp(promoText)) {
      Log::line("Bundle Identifier matched");
      adsValue = PromoFeed::childText(game, "adsEnabled");
      // Anything but the exact text "false" allows ads, "False" and an empty element included.
      adsEnabling = adsValue != "false";
      return;
    }
    // Another app's entry allows ads for now; this app's own entry, if the walk reaches it, has
    // the last word.
    adsEnabling = true;
  }
}

void BrimoServerAds::describe(ClassBuilder<BrimoServerAds>& c) {
  c.field("adsEnabling", &BrimoServerAds::adsEnabling)
      .field("promoText", &BrimoServerAds::promoText)
      .field("adsValue", &BrimoServerAds::adsValue)
      .field("countAds", &BrimoServerAds::countAds)
      .classField("pickGame", &BrimoServerAds::pickGame);
}

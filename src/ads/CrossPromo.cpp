/*
 * Prepares one promotion at a time and shows it on request. A fetch hides the panel, reads the
 * feed, moves the shared rotation on by one id and starts the picture download. showBrimoAds()
 * waits for nothing: it shows the panel if the latest picture is in and otherwise only logs.
 * Closing the panel or following its link starts the next fetch.
 */
#include "ads/CrossPromo.h"

#include "ads/PromoFeed.h"
#include "platform/App.h"
#include "platform/Canvas.h"
#include "platform/CanvasGroup.h"
#include "platform/Log.h"
#include "platform/RawImage.h"
#include "platform/Registry.h"
#include "platform/SceneObject.h"
#include "platform/Text.h"

#include <algorithm>

double CrossPromo::pickGame = 0;

CrossPromo::CrossPromo()
    : crossPromoXMLUrlIOS(PromoFeed::address(PromoFeed::kInterstitialPath)),
      crossPromoXMLUrlWeb(crossPromoXMLUrlIOS),
      crossPromoXMLUrlAndroid(crossPromoXMLUrlIOS) {}

void CrossPromo::start() { startSequence(fetchFeed(0)); }

void CrossPromo::requestBrimoAds() { startSequence(fetchFeed(0)); }

// The scene parts are looked up first because raising and hiding the panel use the canvas found
// there. The request is a local of the sequence, so the reference captured for the wait stays
// valid while it is suspended.
Sequence CrossPromo::fetchFeed(int ownEntriesInARow) {
  findSceneParts();
  raiseAboveOtherCanvases();
  hidePanel();

  WebRequest feed;
  feed.start(feedAddress(), DownloadKind::Text);
  // Named: GCC 12 mishandles a capturing lambda written inside a co_await expression.
  auto finished = [&feed] { return feed.isDone(); };
  co_await Wait::until(finished);
  if (!feed.error().empty()) {
    Log::line("Brimo Interstitial ERROR: " + feed.error());
    co_return;
  }

  try {
    XmlDocument doc;
    PromoFeed::parse(doc, feed.text());
    ProcessGamesCount(doc.select("games/count"));
    ProcessGames(doc.select("games/game"), ownEntriesInARow);
    // Reached only when both readers return without a fault, so until one feed has been read
    // showBrimoAds() does nothing.
    network = true;
  } catch (const FeedFault& fault) {
    Log::line(std::string("Brimo Interstitial bad feed: ") + fault.what());
  }
}

void CrossPromo::findSceneParts() {
  SceneObject* parent = object().parent();
  thisCanv = parent ? parent->getComponent<Canvas>() : nullptr;
  if (!txtTitle) {
    SceneObject* title = SceneObject::find("_t8t_title");
    txtTitle = title ? title->getComponent<Text>() : nullptr;
  }
  if (!imgPromo512) {
    SceneObject* image = SceneObject::find("_promo512");
    imgPromo512 = image ? image->getComponent<RawImage>() : nullptr;
  }
}

void CrossPromo::raiseAboveOtherCanvases() {
  if (!thisCanv) return PromoFeed::logMissing("CrossPromo", "thisCanv", object());
  // Our own canvas is in the list too, which lifts the panel one more step.
  for (Canvas* c : SceneObject::findObjectsOfType<Canvas>()) {
    // Each canvas level with ours or above it pushes ours one higher. With ours at 0 and another
    // at 5, the result is 6 if ours comes first in the list and 7 if it comes last. The order
    // therefore grows with each fetch.
    if (c->sortingOrder >= thisCanv->sortingOrder) thisCanv->sortingOrder = c->sortingOrder + 1;
  }
}

void CrossPromo::hidePanel() {
  shown_ = false;
  if (thisCanv) thisCanv->setEnabled(false);
  setPanelAlpha(0.0f);
}

// There is no request before the first pick, so the null test comes first. A download that ends
// without an error but has no pixels still counts as no picture.
bool CrossPromo::imageIsIn() const { return www && www->isDone() && www->error().empty() && www->pixels(); }

void CrossPromo::setPanelAlpha(float alpha) {
  if (CanvasGroup* group = object().getComponent<CanvasGroup>()) {
    group->alpha = alpha;
  } else {
    PromoFeed::logMissing("CrossPromo", "CanvasGroup", object());
  }
}

const std::string& CrossPromo::feedAddress() const {
  return PromoFeed::forPlatform(crossPromoXMLUrlAndroid, crossPromoXMLUrlIOS, crossPromoXMLUrlWeb);
}

void CrossPromo::ProcessGamesCount(const XmlNodeList& counts) {
  // Runs before ProcessGames(), which wraps the rotation at this count. The last count element
  // wins; with none, the earlier count stays.
  for (const XmlNode& count : counts) countAds = PromoFeed::id(count);
}

void CrossPromo::ProcessGames(const XmlNodeList& games, int ownEntriesInARow) {
  // The position moves before the search, so an id with no entry is passed over by the next fetch.
  // With a count of 3 the picks run 1, 2, 3, 1.
  pickGame = PromoFeed::advance(pickGame, countAds);
  for (const XmlNode& game : games) {
    if (PromoFeed::id(game) != pickGame) continue;
    PromoFeed::readGame(game, promoText, thumbURL, link);
    if (PromoFeed::mentionsThisApp(link)) {
      Log::line("name matched intersitial");
      // Once a whole pass over the rotation found only this app, fetching again would
      // only find it again.
      if (PromoFeed::wholeRotationIsOwn(ownEntriesInARow, countAds)) {
        Log::line("Brimo Interstitial: every game in the rotation advertises this app; none prepared");
      } else {
        // The tally travels as an argument, and other fetches start again at 0. With a count of 3,
        // own entries at tallies 0 and 1 fetch again, and one at tally 2 stops because 2 + 1
        // reaches 3.
        startSequence(fetchFeed(ownEntriesInARow + 1));
      }
      return;
    }
    startSequence(setThumb());
  }
}

Sequence CrossPromo::setThumb() {
  auto image = std::make_shared<WebRequest>();
  image->start(thumbURL, DownloadKind::Image);
  www = image;
  if (txtTitle) {
    txtTitle->text = promoText;
  } else {
    PromoFeed::logMissing("CrossPromo", "txtTitle", object());
  }
  // Named: GCC 12 mishandles a capturing lambda written inside a co_await expression.
  auto finished = [image] { return image->isDone(); };
  co_await Wait::until(finished);
}

void CrossPromo::showBrimoAds() {
  if (!network) return;
  // A failed picture counts as none: the panel is never shown blank.
  if (!imageIsIn()) {
    Log::line("no ads available");
    return;
  }
  // A missing canvas or picture element is logged and passed over; the panel still counts as
  // shown, so goPromoGame() still responds.
  if (thisCanv) {
    thisCanv->setEnabled(true);
  } else {
    PromoFeed::logMissing("CrossPromo", "thisCanv", object());
  }
  if (imgPromo512) {
    imgPromo512->texture = www->texture();
  } else {
    PromoFeed::logMissing("CrossPromo", "imgPromo512", object());
  }
  setPanelAlpha(1.0f);
  shown_ = true;
}

void CrossPromo::goPromoGame() {
  if (!shown_) return;  // a hidden panel opens nothing
  // The link is opened before closing, because closing starts a fetch that replaces it with the
  // next game's.
  App::openURL(link);
  closePromoGame();
}

// On a hidden panel this simply drops the prepared game and moves on to the next.
void CrossPromo::closePromoGame() {
  hidePanel();
  startSequence(fetchFeed(0));
}

void CrossPromo::describe(ClassBuilder<CrossPromo>& c) {
  // pickGame goes in through classField because it is one static value, not a field of each
  // object.
  c.field("promoText", &CrossPromo::promoText)
      .field("thumbURL", &CrossPromo::thumbURL)
      .field("link", &CrossPromo::link)
      .field("crossPromoXMLUrlIOS", &CrossPromo::crossPromoXMLUrlIOS)
      .field("crossPromoXMLUrlWeb", &CrossPromo::crossPromoXMLUrlWeb)
      .field("crossPromoXMLUrlAndroid", &CrossPromo::crossPromoXMLUrlAndroid)
      .field("thisCanv", &CrossPromo::thisCanv)
      .field("txtTitle", &CrossPromo::txtTitle)
      .field("imgPromo512", &CrossPromo::imgPromo512)
      .field("network", &CrossPromo::network)
      .field("countAds", &CrossPromo::countAds)
      .classField("pickGame", &CrossPromo::pickGame)
      .op("requestBrimoAds", &CrossPromo::requestBrimoAds)
      .op("showBrimoAds", &CrossPromo::showBrimoAds)
      .op("goPromoGame", &CrossPromo::goPromoGame)
      .op("closePromoGame", &CrossPromo::closePromoGame)
      .op("setThumb", &CrossPromo::setThumb);
}

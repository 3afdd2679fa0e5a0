/*
 * Shows a promo picture for one game of the feed at a time. Each fetch hides the icon, reads the
 * count, moves the class-wide rotation on and downloads the picked game's picture; the icon
 * appears by itself once that picture is in. A tap opens the link and starts the next fetch. A
 * fetch that fails on the way leaves the icon hidden.
 */
#include "ads/PromoIcon2.h"

#include "ads/PromoFeed.h"
#include "platform/App.h"
#include "platform/CanvasGroup.h"
#include "platform/Log.h"
#include "platform/RawImage.h"
#include "platform/Registry.h"
#include "platform/SceneObject.h"
#include "platform/Web.h"

#include <algorithm>

double PromoIcon2::pickGame = 0;

// Only iOS has its own icon feed; the address for other platforms is the Android one.
PromoIcon2::PromoIcon2()
    : crossPromoXMLUrlIOS(PromoFeed::address(PromoFeed::kIconPathIOS)),
      crossPromoXMLUrlWeb(PromoFeed::address(PromoFeed::kIconPathAndroid)),
      crossPromoXMLUrlAndroid(PromoFeed::address(PromoFeed::kIconPathAndroid)) {}

void PromoIcon2::start() { startSequence(fetchFeed(0)); }

Sequence PromoIcon2::fetchFeed(int ownEntriesInARow) {
  // Hiding comes before the wait, so a tap during the download cannot open a link that does not go
  // with a visible picture.
  hide();

  WebRequest feed;
  feed.start(feedAddress(), DownloadKind::Text);
  // Named: GCC 12 mishandles a capturing lambda written inside a co_await expression.
  auto finished = [&feed] { return feed.isDone(); };
  // The request is a local of this suspended sequence, so the captured reference stays valid
  // during the wait.
  co_await Wait::until(finished);
  if (!feed.error().empty()) {
    Log::line("Brimo icon ERROR: " + feed.error());
    co_return;
  }

  try {
    XmlDocument doc;
    PromoFeed::parse(doc, feed.text());
    ProcessGamesCount(doc.select("games/count"));
    ProcessGames(doc.select("games/game"), ownEntriesInARow);
  } catch (const FeedFault& fault) {
    Log::line(std::string("Brimo icon bad feed: ") + fault.what());
  }
}

// Hidden, the picture is switched off as well: an invisible icon must not take a tap.
void PromoIcon2::hide() {
  shown_ = false;
  setAlpha(0.0f);
  if (promoImage) promoImage->setEnabled(false);
}

// Reverses hide(), which turns off both the picture and the alpha, so both have to be restored
// here.
void PromoIcon2::show(const WebRequest& image) {
  if (promoImage) {
    promoImage->texture = image.texture();
    promoImage->setEnabled(true);
  } else {
    PromoFeed::logMissing("PromoIcon2", "promoImage", object());
  }
  setAlpha(1.0f);
  shown_ = true;
}

void PromoIcon2::setAlpha(float alpha) {
  if (CanvasGroup* group = object().getComponent<CanvasGroup>()) {
    group->alpha = alpha;
  } else {
    PromoFeed::logMissing("PromoIcon2", "CanvasGroup", object());
  }
}

const std::string& PromoIcon2::feedAddress() const {
  return PromoFeed::forPlatform(crossPromoXMLUrlAndroid, crossPromoXMLUrlIOS, crossPromoXMLUrlWeb);
}

void PromoIcon2::ProcessGamesCount(const XmlNodeList& counts) {
  // The last count element wins; with none, the earlier count stays. ProcessGames() needs it to
  // know where to wrap.
  for (const XmlNode& count : counts) countAds = PromoFeed::id(count);
}

void PromoIcon2::ProcessGames(const XmlNodeList& games, int ownEntriesInARow) {
  // Moves once per feed read, even if no entry has the new id; the icon then stays hidden until
  // another fetch. With a count of 2 the picks run 1, 2, 1.
  pickGame = PromoFeed::advance(pickGame, countAds);
  for (const XmlNode& game : games) {
    if (PromoFeed::id(game) != pickGame) continue;
    PromoFeed::readGame(game, promoText, thumbURL, link);
    if (PromoFeed::mentionsThisApp(link)) {
      Log::line("brimo icon name matched");
      // A whole pass over the rotation found only this app: fetching again would too.
      if (PromoFeed::wholeRotationIsOwn(ownEntriesInARow, countAds)) {
        Log::line("Brimo icon: every game in the rotation advertises this app; none shown");
      } else {
        // Each retry is a new download with a higher tally. With a count of 2, the first own entry
        // fetches again and a second in a row stops.
        startSequence(fetchFeed(ownEntriesInARow + 1));
      }
      return;
    }
    Log::line("starting thumb setting : " + thumbURL);
    startSequence(setThumb());
  }
}

Sequence PromoIcon2::setThumb() {
  WebRequest image;
  image.start(thumbURL, DownloadKind::Image);
  // Named: GCC 12 mishandles a capturing lambda written inside a co_await expression.
  auto finished = [&image] { return image.isDone(); };
  co_await Wait::until(finished);
  // Incomplete progress or missing pixels count as a failed picture: the icon stays hidden and
  // nothing is logged here.
  if (image.progress() != 1.0f || !image.pixels()) co_return;
  show(image);
}

void PromoIcon2::goPromoGame() {
  if (!shown_) return;  // no picture yet (or it failed): nothing to tap on
  // The link is opened first because the new fetch replaces it. Once that fetch has hidden the
  // icon, taps do nothing until the next picture is in.
  App::openURL(link);
  startSequence(fetchFeed(0));
}

void PromoIcon2::describe(ClassBuilder<PromoIcon2>& c) {
  // The feed addresses are not listed here; the constructor sets them.
  c.field("promoText", &PromoIcon2::promoText)
      .field("thumbURL", &PromoIcon2::thumbURL)
      .field("link", &PromoIcon2::link)
      .field("promoImage", &PromoIcon2::promoImage)
      .field("countAds", &PromoIcon2::countAds)
      .classField("pickGame", &PromoIcon2::pickGame)
      .op("goPromoGame", &PromoIcon2::goPromoGame)
      .op("setThumb", &PromoIcon2::setThumb);
}

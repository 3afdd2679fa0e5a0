#pragma once
// The promo icon: a small tappable picture advertising one of the maker's other games. It reads
// its own promo feed, rotates through the games like the interstitial, skips this app, and shows
// itself once the picked game's image has arrived; until then it takes no tap. A tap opens the
// game and prepares the next.
//
// Scene: on the icon object, which carries a CanvasGroup; a button on it calls goPromoGame.

#include "platform/Component.h"
#include "platform/Sequence.h"
#include "platform/Xml.h"

#include <string>

class RawImage;
class WebRequest;
template <class T>
class ClassBuilder;

class PromoIcon2 : public Component {
 public:
  PromoIcon2();

  std::string promoText;  // title of the picked game (kept, not shown)
  std::string thumbURL;   // its image address
  std::string link;       // its store page, opened on tap
 private:
  std::string crossPromoXMLUrlIOS;      // icon feed on iOS
  std::string crossPromoXMLUrlWeb;      // icon feed on every other platform
  std::string crossPromoXMLUrlAndroid;  // icon feed on Android
 public:
  RawImage* promoImage = nullptr;  // the icon's picture
  int countAds = 3;                // games in the rotation
  static double pickGame;          // id picked last; its own rotation, for the process

  // First activation: the first fetch.
  void start() override;

  // Opens the shown game's store page and prepares the next game; does nothing while the
  // icon is hidden (its picture has not arrived, or failed).
  void goPromoGame();

  void ProcessGamesCount(const XmlNodeList& counts);
  // ownEntriesInARow: fetches in a row so far that found only this app's own entry.
  void ProcessGames(const XmlNodeList& games, int ownEntriesInARow = 0);
  // Downloads the picked game's image and shows the icon once it is complete.
  Sequence setThumb();

  static void describe(ClassBuilder<PromoIcon2>& c);

 private:
  Sequence fetchFeed(int ownEntriesInARow);
  void hide();
  void show(const WebRequest& image);
  void setAlpha(float alpha);
  const std::string& feedAddress() const;

  bool shown_ = false;  // the picked game's picture is in and shown
};

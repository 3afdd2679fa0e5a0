#pragma once
// The cross-promotion interstitial: a full-screen panel advertising one of the maker's other
// games (title, promo picture, a "go" button to its store page). Each fetch downloads the promo
// feed anew and prepares the next game of the rotation, skipping the entry for this very app.
// Showing is a separate call made by whoever decides an interstitial is due.
//
// Scene: on a panel object that carries a CanvasGroup, under an object that carries a Canvas;
// buttons call goPromoGame and closePromoGame.

#include "platform/Component.h"
#include "platform/Sequence.h"
#include "platform/Web.h"
#include "platform/Xml.h"

#include <memory>
#include <string>

class Canvas;
class CanvasGroup;
class RawImage;
class Text;
template <class T>
class ClassBuilder;

class CrossPromo : public Component {
 public:
  CrossPromo();

  std::string promoText;                // title of the game picked last
  std::string thumbURL;                 // its promo image address
  std::string link;                     // its store page
  std::string crossPromoXMLUrlIOS;      // feed address on iOS
  std::string crossPromoXMLUrlWeb;      // feed address on every other platform
  std::string crossPromoXMLUrlAndroid;  // feed address on Android
  std::shared_ptr<WebRequest> www;      // the latest promo image download; none before the first
  Canvas* thisCanv = nullptr;           // the canvas on the panel's parent, found by each fetch
  Text* txtTitle = nullptr;             // else the object named "_t8t_title"
  RawImage* imgPromo512 = nullptr;      // else the object named "_promo512"
  bool network = false;                 // a feed was read without fault; never cleared
  int countAds = 3;                     // games in the rotation
  static double pickGame;               // id picked last, shared by every panel for the process

  // First activation: the first fetch.
  void start() override;

  // Starts another fetch of the feed (the next game).
  void requestBrimoAds();
  // Shows the panel when a game and its image are ready; never with a failed image.
  void showBrimoAds();
  // Opens the shown game's store page, then closes; does nothing while the panel is hidden.
  void goPromoGame();
  // Hides the panel and prepares the next game.
  void closePromoGame();

  // The feed readers of a fetch: the count elements, then the game elements.
  void ProcessGamesCount(const XmlNodeList& counts);
  // ownEntriesInARow: fetches in a row so far that found only this app's own entry.
  void ProcessGames(const XmlNodeList& games, int ownEntriesInARow = 0);
  // Downloads the picked game's image and sets the title.
  Sequence setThumb();

  static void describe(ClassBuilder<CrossPromo>& c);

 private:
  Sequence fetchFeed(int ownEntriesInARow);
  void findSceneParts();
  void raiseAboveOtherCanvases();
  void hidePanel();
  bool imageIsIn() const;
  void setPanelAlpha(float alpha);
  const std::string& feedAddress() const;

  bool shown_ = false;  // shown by showBrimoAds and not hidden since
};

#pragma once
// The remote ads settings: downloads the maker's ads-settings file once per process, finds the
// running app's entry and publishes whether ads are allowed in `adsEnabling`.
// A process-wide singleton: it survives scene loads, and any later copy removes its own object.
// The splash scene carries it, so every start fetches the file once, after consent.

#include "platform/Component.h"
#include "platform/Sequence.h"
#include "platform/Xml.h"

#include <string>

template <class T>
class ClassBuilder;

class BrimoServerAds : public Component {
 public:
  BrimoServerAds();
  ~BrimoServerAds() override;

  bool adsEnabling = false;          // ads allowed for this app; false until an entry was examined
  static BrimoServerAds* _instance;  // the registered singleton, or none
  std::string promoText;             // "bundleId" text of the entry examined last
  std::string adsValue;              // "adsEnabled" text of this app's entry; empty until found
 private:
  std::string crossPromoXMLUrlIOS;  // the settings file, the same on every platform
  std::string crossPromoXMLUrlWeb;
  std::string crossPromoXMLUrlAndroid;

 public:
  int countAds = 3;        // entries in the file
  static double pickGame;  // walk position over the entries, for the process

  // The registered instance; else the first one in the loaded scenes, registered now; or null.
  static BrimoServerAds* Instance();

  // Creation: singleton registration.
  void awake() override;
  // First activation: the settings fetch.
  void start() override;
  // Forgets the registration when the registered instance goes.
  void onDestroy() override;

  void ProcessGamesCount(const XmlNodeList& counts);
  // The settings walk over the game elements.
  void ProcessGames(const XmlNodeList& games);

  static void describe(ClassBuilder<BrimoServerAds>& c);

 private:
  Sequence fetchSettings();
  const std::string& settingsAddress() const;
};

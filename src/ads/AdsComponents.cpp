/*
 * Binds each ads component class to a text name in the registry, spelled here exactly like the
 * class itself.
 */
#include "ads/AdsComponents.h"

#include "ads/AdNetworkBrimoOld.h"
#include "ads/BrimoServerAds.h"
#include "ads/CrossPromo.h"
#include "ads/JsonGenerator.h"
#include "ads/PromoIcon2.h"
#include "platform/Registry.h"

void registerAdsComponents(Registry& registry) {
  registry.add<CrossPromo>("CrossPromo");
  registry.add<PromoIcon2>("PromoIcon2");
  registry.add<BrimoServerAds>("BrimoServerAds");
  registry.add<AdNetworkBrimoOld>("AdNetworkBrimoOld");
  registry.add<JsonGenerator>("JsonGenerator");
}

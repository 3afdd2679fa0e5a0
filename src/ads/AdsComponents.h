#pragma once
// The ads, cross-promotion and remote-settings components.

class Registry;

// Adds CrossPromo, PromoIcon2, BrimoServerAds, AdNetworkBrimoOld and JsonGenerator.
void registerAdsComponents(Registry& registry);

#pragma once
// An ad plan: its sequences and the application identifiers it applies to.

#include "ads/AdSequence.h"
#include "platform/Codec.h"

#include <string>
#include <vector>

struct AllGamesData {
  std::vector<AdSequence> Adsequence;
  std::vector<std::string> AllBundleIds;
};

// As a JSON object {"Adsequence": [...], "AllBundleIds": [...]}, in scene files and generated text.
void decode(const Json& j, AllGamesData& out, DecodeContext& ctx);
void encode(const AllGamesData& v, Json& out);

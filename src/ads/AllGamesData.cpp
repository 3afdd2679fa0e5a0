#include "ads/AllGamesData.h"

// Written out by hand rather than as a described record: a record's encoder cannot see the
// list coders for a list of plain strings.
void decode(const Json& j, AllGamesData& out, DecodeContext& ctx) {
  jsonRequireObject(j, ctx, {"Adsequence", "AllBundleIds"});
  if (const Json* v = jsonMember(j, "Adsequence")) {
    DecodeContext::Scope scope(ctx, "Adsequence");
    decode(*v, out.Adsequence, ctx);
  }
  if (const Json* v = jsonMember(j, "AllBundleIds")) {
    DecodeContext::Scope scope(ctx, "AllBundleIds");
    decode(*v, out.AllBundleIds, ctx);
  }
}

void encode(const AllGamesData& v, Json& out) {
  encode(v.Adsequence, jsonMemberRef(out, "Adsequence"));
  encode(v.AllBundleIds, jsonMemberRef(out, "AllBundleIds"));
}

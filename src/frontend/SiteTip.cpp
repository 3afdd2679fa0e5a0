/*
 * Picks the tip once, at start, from the scene the loader is heading for and the current level.
 */
#include "frontend/SiteTip.h"

#include "frontend/LoadingScene.h"
#include "platform/Registry.h"
#include "platform/Text.h"
#include "progress/Preferences.h"

void SiteTip::start() {
  if (!refs_.need(*this, text, "text")) return;
  const std::string scene = refs_.need(*this, loader, "loader") ? loader->level : "";
  text->text = tipFor(scene, Preferences::Instance().Level());
}

// The range test must come before the index. With three tips, level 3 gives tips[2], while level
// 0, level 4 or an empty entry gives the general tip.
std::string SiteTip::tipFor(const std::string& scene, int level) const {
  if (scene == levelScene && level >= 1 && level <= int(tips.size()) && !tips[level - 1].empty())
    return tips[level - 1];
  return general;
}

void SiteTip::describe(ClassBuilder<SiteTip>& c) {
  c.field("text", &SiteTip::text)
      .field("loader", &SiteTip::loader)
      .field("levelScene", &SiteTip::levelScene)
      .field("tips", &SiteTip::tips)
      .field("general", &SiteTip::general);
}

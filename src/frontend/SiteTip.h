#pragma once
// The loading screen's site tip: about the level being loaded (entry level - 1 of `tips`), or
// the general tip for any other load.

#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/SceneRefs.h"

class LoadingScene;
class Text;
template <class T>
class ClassBuilder;

class SiteTip : public Component {
 public:
  Text* text = nullptr;
  LoadingScene* loader = nullptr;   // what it loads
  std::string levelScene = "Game";  // the scene that holds the levels
  std::vector<std::string> tips;    // one per level
  std::string general;              // for other loads, and levels without a tip

  void start() override;
  // The tip for a load of that scene at that level.
  std::string tipFor(const std::string& scene, int level) const;

  static void describe(ClassBuilder<SiteTip>& c);

 private:
  SceneRefs refs_;
};

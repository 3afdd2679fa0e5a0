#pragma once
// The briefing panel of the game scene: the current level's mission picture and its steps, slid into view
// by the briefing button and out again; an opening hides itself after 5 s unless the player
// has dismissed the panel with its close button once.

#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/SceneRefs.h"

class GameManager;
class SceneObject;
class Text;
template <class T>
class ClassBuilder;

class MissionUI : public Component {
 public:
  Text* txtMission = nullptr;           // not read
  Text* statement = nullptr;            // not read
  SceneObject* panelMission = nullptr;  // carries the picture (Image) and a RectTransform
  SceneObject* dialog = nullptr;        // not read
  std::vector<SceneObject*> missions;   // not read
  bool active = false;                  // slid into view
  bool autoclose = true;                // an opening hides itself after 5 s
  GameManager* gm = nullptr;            // its instruction list holds the pictures; looked up at start
  int currentPage = 0;                  // not otherwise read
  std::vector<std::string> steps;       // per level (entry L - 1): the card's list of steps
  Text* stepsText = nullptr;            // where they are written; optional

  // Hidden, autoclose on; finds the GameManager.
  void start() override;
  // Briefing button: slides the panel out when shown, else shows this level's picture.
  void btnOpenBriefing();
  // Close button: panel off; the automatic hiding ends for the rest of the scene.
  void btnCloseBriefing();
  // Slides the panel out (anchored y 1537 over 0.1 s). Reached by a delayed call.
  void close();

  static void describe(ClassBuilder<MissionUI>& c);

 private:
  void slide(float y);
  void showLevelPicture();
  SceneRefs refs_;
};

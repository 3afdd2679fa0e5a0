#pragma once
// The controller of the game scene: the life of a level (start with its fade-in, pause and
// resume, failure, completion with unlocking and the wrap after level 12, next, replay, main
// menu), the scene references the mission components share (progress bar, black overlay,
// briefing pictures, sounds) and small handlers for on-screen controls.

#include <vector>

#include "platform/Assets.h"
#include "platform/Component.h"
#include "platform/SceneRefs.h"

class AudioSource;
class HudMarker;
class HudMarkerManager;
class Image;
class LevelManager;
class MeshRenderer;
class MissionUI;
class RectTransform;
class SceneObject;
class saveposition;
template <class T>
class ClassBuilder;

class GameManager : public Component {
 public:
  // Panels
  SceneObject* pnLevelComplete = nullptr;
  SceneObject* pnGamePlay = nullptr;  // driving and tool controls
  SceneObject* pnGameOver = nullptr;
  SceneObject* pnPause = nullptr;
  SceneObject* nextButton = nullptr;        // not read
  SceneObject* pnPleaseWait = nullptr;      // not read
  SceneObject* replybtn = nullptr;          // not read
  SceneObject* DropBtn = nullptr;           // not read
  SceneObject* AttachBtn = nullptr;         // not read
  LevelManager* levelManager = nullptr;     // looked up at start when unset; bounds the next level
  bool isCompleted = false;                 // not read
  bool isOver = false;                      // the level has failed: blocks completion and a second failure
  MeshRenderer* ParkRenderer = nullptr;     // not read
  Image* blackscreen = nullptr;             // full-screen black overlay, on and opaque at scene start
  MissionUI* MUI = nullptr;                 // not read
  SceneObject* MUIbtn = nullptr;            // not read
  std::vector<SceneObject*> RCCBtn;         // driving buttons, each with an Image
  std::vector<SceneObject*> towercranebtn;  // switched together
  std::vector<SceneObject*> Tyre;           // each with a TweenAnimation
  Image* DropFilledImage = nullptr;         // not read
  Image* AttachFilledImage = nullptr;       // not read
  static bool non_reapeatLC;                // completed in this scene: blocks a second completion and a failure
  SceneObject* hangedBridge = nullptr;      // not read
  std::vector<AudioSource*> trainsSounds;   // stopped for good by pause
  HudMarker* obj = nullptr;                 // not read
  HudMarkerManager* HUD = nullptr;          // the drawing switch of all HUD markers
  SceneObject* level2scene2 = nullptr;      // not read
  Image* gameoverstar = nullptr;            // not read
  Image* pausestar = nullptr;               // not read
  Image* levelcompletestar = nullptr;       // filled 0 to 1 over 6 s on completion
  HudMarkerManager* HM = nullptr;           // not read
  std::vector<Sprite> instruction;          // briefing picture per level, index level - 1
  saveposition* SP = nullptr;               // stores and resets the vehicle pose
  Image* FillBar = nullptr;                 // mission progress 0 to 1, advanced by the missions
  RectTransform* ExColorBtn = nullptr;      // paint-colour buttons, slid in and out
  std::vector<SceneObject*> exparts;        // painted body parts, each with a MeshRenderer
  Material exmaterialyellow;                // colour 1
  Material exmaterialwhite;                 // colour 2
  Material exmaterialred;                   // colour 3
  AudioSource* AC = nullptr;                // played by the demolition missions
  AudioSource* wallbreak = nullptr;         // wall-breaking sound
  static bool completelevelcheck;           // level 12 wrapped to 1; consumed by next and main menu

  // Level start: time scale 1, audio on, 2 s fade-in from black, then HUD markers; paint colour.
  void start() override;
  // Completes the current level once: flag, unlock, panel, wrap after 12, pose, star.
  void LevelComplete();
  // LevelComplete after `time` seconds of game time.
  void latelevelcomplete(float time);
  // Fails the level once: game-over panel.
  void GameOver();

  // Panel buttons
  void btn_pause();     // time scale 0, pause panel
  void btn_resume();    // time scale 1, game panel
  void btn_Next();      // next level (or level 1 after the wrap) through the loading screen
  void btn_Replay();    // same level again through the loading screen
  void btn_MainMenu();  // main menu after 0.5 s of game time

  // On-screen control handlers
  void changematerial(int i);               // paint colour 1 yellow, 2 white, 3 red
  void RCCbtnOnOff(bool value);             // draws or hides every driving button
  void RCCbtnOnOff(bool value, int limit);  // the same for the first `limit` buttons
  void towercranebtnOnOff(bool value);      // switches every entry on or off
  void tyreonoff();                         // toggles the pause of every tyre animation
  void ABmoveF(RectTransform* RT);          // ads, then slides RT to x 165 over 0.2 s
  void ABmoveB(RectTransform* RT);          // slides RT to x -100 over 0.2 s
  void ABmoveS(RectTransform* RT);          // slides RT to x -250 over 0.2 s
  void ExmoveF(RectTransform* RT);          // slides ExColorBtn to x -280 (RT ignored)
  void ExmoveB(RectTransform* RT);          // slides ExColorBtn to x 200 (RT ignored)
  void ontreetrigger(SceneObject* tree);    // switches tree on in level 2

  static void describe(ClassBuilder<GameManager>& c);

 private:
  void fadeIn();
  void applyStoredPaint();
  void setHud(bool on);                     // through HUD, which level start, pause and resume need
  const Material* paint(int colour) const;  // the material of a colour, null for other values
  Sequence loadMainMenu();
  SceneRefs refs_;
};

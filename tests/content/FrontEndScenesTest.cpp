// The front-end scenes and the HUD as the game ships them, loaded from the build's data folder
// and played with a player's taps: every tap goes through the UI's hit tests, so a control
// that is covered, off screen or wired to the wrong object fails here.
#include <chrono>
#include <functional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "LoopbackServer.h"
#include "ads/AdsComponents.h"
#include "ads/BrimoServerAds.h"
#include "engine/runtime/SceneDirector.h"
#include "engine/terrain/TerrainComponents.h"
#include "engine/ui/UiSystem.h"
#include "flow/FlowComponents.h"
#include "flow/GameManager.h"
#include "frontend/FrontendComponents.h"
#include "frontend/LoadingScene.h"
#include "frontend/SettingControll.h"
#include "frontend/StayAwake.h"
#include "missions/MissionComponents.h"
#include "platform/App.h"
#include "platform/AudioSource.h"
#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/CanvasGroup.h"
#include "platform/Image.h"
#include "platform/Input.h"
#include "platform/MeshRenderer.h"
#include "platform/PrefsStore.h"
#include "platform/RectTransform.h"
#include "platform/SceneManager.h"
#include "platform/Time.h"
#include "platform/TouchButton.h"
#include "sandbox/SandboxComponents.h"
#include "support/TestGame.h"
#include "vehicle/CarControllerEX.h"
#include "vehicle/VehicleComponents.h"

namespace {

// The game as a player meets it: every area registered, the UI taking the taps.
class Player {
 public:
  explicit Player(EngineConfig config = {})
      : game({registerFlowComponents, registerFrontendComponents, registerMissionComponents, registerVehicleComponents,
              registerAdsComponents, registerTerrainComponents, registerSandboxComponents},
             std::move(config)) {
    // These statics outlive a Player, so each new one puts them back before any scene loads;
    // otherwise a test would start from what the previous one chose.
    GameManager::non_reapeatLC = false;
    GameManager::completelevelcheck = false;
    SettingControll::soundI = 1;
    SettingControll::quality = 3;
    SettingControll::control = 1;
    StayAwake::created = false;
    Time::setTimeScale(1.0f);
    game.engine().addModule(&ui);
  }
  // The members die in reverse order, the UI before the game, so the engine has to let go of its
  // pointer to the UI first.
  ~Player() { game.engine().removeModule(&ui); }

  // A scene of the build, loaded as at the start of the game.
  void open(const std::string& scene) { ASSERT_EQ(game.engine().scenes().loadNow(scene), "") << scene; }

  // A finger down and up again on the middle of a control, over two frames.
  void tap(const std::string& path) {
    Vec2 centre;
    // A failed ASSERT leaves only this helper; the calling test goes on, so one missed tap can be
    // followed by further failures.
    ASSERT_TRUE(visible(path, centre)) << path << " is not on screen";
    // The press and the release get a frame each, so the UI sees the finger held before it lifts.
    // The centre is read once, before the press, and the release lands there even if the control
    // has moved.
    ui.pointer({1, PointerPhase::Down, centre});
    game.frames(1);
    ui.pointer({1, PointerPhase::Up, centre});
    game.frames(1);
  }
  // False when the object does not exist or the UI finds no point for it on screen; the centre is
  // to be used only after true.
  bool visible(const std::string& path, Vec2& centre) {
    SceneObject* o = SceneObject::findByPath(path);
    return o && ui.centreOf(*o, centre);
  }

  std::string scene() { return SceneManager::activeSceneName(); }
  // Asks for the state in the hierarchy, so an object under a switched-off parent reads as off
  // too.
  bool on(const std::string& path) { return game.object(path).activeInHierarchy(); }
  // The odd default marks a key that was never stored, which therefore cannot pass for a stored 0.
  int pref(const std::string& key) { return PrefsStore::getInt(key, -999); }
  float fill(const std::string& path) { return game.component<Image>(path).fillAmount; }
  Vec2 anchored(const std::string& path) { return game.component<RectTransform>(path).anchoredPosition; }

  // Declared before the UI, so that the engine is built first and destroyed last.
  TestGame game;
  UiSystem ui;
};

// Runs the loading screen until it offers continue: the background load and the 9 s bar.
void waitForContinue(Player& p) {
  ASSERT_EQ(p.scene(), "LoadingScene");
  // The loader has its background operation only once its scene has run a frame.
  p.game.frames(1);
  LoadingScene& loader = p.game.component<LoadingScene>("/Loader");
  ASSERT_TRUE(loader.async);
  // The worker reads the scene on its own clock: poll, with a bound, however busy the machine.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (loader.async->progress() < 0.9f && std::chrono::steady_clock::now() < deadline) {
    // Frames of zero length let the loader look at the worker's progress without moving the bar,
    // so the wait, however long it takes, uses up none of the 9 s.
    p.game.frames(1, 0.0f);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // Tells a load that timed out from one that finished, since the loop ends in both cases.
  ASSERT_GE(loader.async->progress(), 0.9f) << "the game scene was not read within 60 s";
  // Just over the bar's 9 s. The game scene is ready by now but does not take over: the caller
  // still has to tap Continue.
  p.game.seconds(9.1);
  ASSERT_TRUE(p.on("/Canvas/Continue"));
}

// ------------------------------------------------------------------------- front end

TEST(FrontEnd, AFirstStartGoesFromConsentThroughSettingsAndTheLevelPickerIntoTheGame) {
  Player p;
  p.open("Consent");
  p.game.frames(2);
  EXPECT_TRUE(p.on("/Canvas/Consent"));
  p.tap("/Canvas/Consent/Continue");
  EXPECT_EQ(p.pref("PolicyAgreed"), 1);
  EXPECT_EQ(p.scene(), "Splash");

  // The splash passes on by itself after about three seconds.
  p.game.seconds(3.1);
  ASSERT_EQ(p.scene(), "MainMenu");
  EXPECT_EQ(p.pref("Sound"), 1) << "the menu's settings controller wrote the first-run values";

  const std::string s = "/Canvas/SettingsPanel/Card/";
  p.tap("/Canvas/MainMenu/Settings");
  EXPECT_FALSE(p.on("/Canvas/MainMenu"));
  // Each choice differs from the starting values set by Player (control 1, quality 3, sound 1), so
  // the stored numbers below can only come from these taps.
  p.tap(s + "WheelButton");
  p.tap(s + "High");
  p.tap(s + "SoundOffButton");
  EXPECT_EQ(p.pref("Control"), 0);
  EXPECT_EQ(p.pref("Quality"), 5);
  EXPECT_EQ(p.pref("Sound"), 0);
  EXPECT_TRUE(p.on(s + "WheelChosen"));
  EXPECT_FALSE(p.on(s + "ButtonsChosen"));
  EXPECT_TRUE(p.on(s + "QualityHigh"));
  EXPECT_FALSE(p.on(s + "QualityMedium"));
  EXPECT_TRUE(p.on(s + "SoundOff"));
  // High quality swaps the plain sun for the one with shadows; exactly one of the two should be
  // lit.
  EXPECT_TRUE(p.on("/SunShadow"));
  EXPECT_FALSE(p.on("/Sun"));
  EXPECT_FALSE(p.game.component<AudioSource>("/Ambience").enabled()) << "the menu's engine hum is muted";
  p.tap(s + "Back");
  EXPECT_TRUE(p.on("/Canvas/MainMenu"));

  const std::string grid = "/Canvas/LevelSelection/Card/Grid/";
  p.tap("/Canvas/MainMenu/Levels");
  EXPECT_FALSE(p.on(grid + "Level1/lock"));
  EXPECT_TRUE(p.on(grid + "Level2/lock"));
  EXPECT_FALSE(p.game.component<Button>(grid + "Level2").interactable);
  // The tap still lands on the locked button, so this checks that the press itself is refused, not
  // just that a lock is drawn.
  p.tap(grid + "Level2");
  EXPECT_EQ(p.scene(), "MainMenu") << "a locked level does not start";
  p.tap(grid + "Level1");
  EXPECT_EQ(p.pref("level"), 1);
  ASSERT_EQ(p.scene(), "LoadingScene");

  // Ads have not been removed in this run, so the placeholder shows; the test of the RemoveAds
  // button covers the other case.
  EXPECT_TRUE(p.on("/Canvas/NativeAd"));
  waitForContinue(p);
  p.tap("/Canvas/Continue");
  EXPECT_EQ(p.scene(), "Game");
}

TEST(FrontEnd, TheLevelPickerOpensEveryUnlockedLevelAndLocksTheRest) {
  Player p;
  // Stored before the scene opens, as a save from an earlier session would be.
  PrefsStore::setInt("levelUnlock", 3);
  p.open("MainMenu");
  p.game.frames(1);
  p.tap("/Canvas/MainMenu/Levels");
  const std::string grid = "/Canvas/LevelSelection/Card/Grid/Level";
  for (int level = 1; level <= 12; ++level) {
    // The stored number is the highest open level: with 3, levels 1 to 3 can be played and 4 to 12
    // are locked.
    const bool locked = level > 3;
    EXPECT_EQ(p.on(grid + std::to_string(level) + "/lock"), locked) << "level " << level;
    EXPECT_EQ(p.game.component<Button>(grid + std::to_string(level)).interactable, !locked) << "level " << level;
  }
  p.tap("/Canvas/LevelSelection/Card/Back");
  EXPECT_TRUE(p.on("/Canvas/MainMenu"));
  EXPECT_FALSE(p.on("/Canvas/LevelSelection"));
  p.tap("/Canvas/MainMenu/Levels");
  // Starts the last unlocked level, the edge of the range, after the picker has been closed and
  // opened again.
  p.tap(grid + "3");
  EXPECT_EQ(p.pref("level"), 3);
  EXPECT_EQ(p.scene(), "LoadingScene");
}

TEST(FrontEnd, RemovingAdsHidesTheLoadingScreensAdPlaceholder) {
  Player p;
  p.open("MainMenu");
  p.game.frames(1);
  p.tap("/Canvas/MainMenu/RemoveAds");
  EXPECT_EQ(p.pref("RemoveAds"), 1);
  EXPECT_EQ(p.scene(), "MainMenu");
  p.tap("/Canvas/MainMenu/Play");
  // The choice reaches this scene only through the stored setting, as the menu it was made in is
  // gone.
  ASSERT_EQ(p.scene(), "LoadingScene");
  p.game.frames(1);
  EXPECT_FALSE(p.on("/Canvas/NativeAd"));
}

TEST(FrontEnd, TheMenuPanelsOpenAndCloseAndExitAsksFirst) {
  Player p;
  p.open("MainMenu");
  p.game.frames(1);
  p.tap("/Canvas/MainMenu/Help");
  EXPECT_TRUE(p.on("/Canvas/Help"));
  EXPECT_FALSE(p.on("/Canvas/MainMenu"));
  p.tap("/Canvas/Help/Card/Back");
  EXPECT_FALSE(p.on("/Canvas/Help"));
  p.tap("/Canvas/MainMenu/Exit");
  EXPECT_TRUE(p.on("/Canvas/ExitPanel"));
  p.tap("/Canvas/ExitPanel/Card/No");
  EXPECT_FALSE(p.on("/Canvas/ExitPanel"));
  EXPECT_TRUE(p.on("/Canvas/MainMenu"));
  // Checked between the two answers, because a quit requested by opening the panel or by No would
  // otherwise be hidden by the Yes that follows.
  EXPECT_FALSE(App::quitRequested());
  p.tap("/Canvas/MainMenu/Exit");
  p.tap("/Canvas/ExitPanel/Card/Yes");
  EXPECT_TRUE(App::quitRequested());
}

TEST(FrontEnd, OfflineThePromoIconAndInterstitialStayHidden) {
  Player p;
  p.open("MainMenu");
  p.game.frames(3);
  // With no promo loaded, this tap must bring up nothing; the checks below look at the canvas and
  // at both fade groups.
  p.tap("/Canvas/MainMenu/MoreGames");
  EXPECT_FALSE(p.game.component<Canvas>("/PromoCanvas").enabled());
  EXPECT_EQ(p.game.component<CanvasGroup>("/PromoCanvas/Interstitial").alpha, 0.0f);
  EXPECT_EQ(p.game.component<CanvasGroup>("/Canvas/PromoIcon").alpha, 0.0f);
  p.tap("/Canvas/MainMenu/Play");
  EXPECT_EQ(p.scene(), "LoadingScene") << "nothing invisible sits over the menu";
}

TEST(FrontEnd, QuittingAtTheConsentStoresNothingAndAStoredConsentPassesOn) {
  {
    // The inner block ends this player, and with it the engine, before the second one starts.
    Player p;
    p.open("Consent");
    p.game.frames(1);
    p.tap("/Canvas/Consent/Quit");
    EXPECT_TRUE(App::quitRequested());
    // Looks for the key itself, since a stored 0 would also be a trace of the refusal.
    EXPECT_FALSE(PrefsStore::hasKey("PolicyAgreed"));
  }
  Player p;
  PrefsStore::setInt("PolicyAgreed", 1);
  p.open("Consent");
  p.game.frames(1);
  EXPECT_EQ(p.scene(), "Splash");
}

// ------------------------------------------------------------------------------- HUD

// The HUD next to the backhoe, the level roots and the sun, as the game scene holds them.
const char* kHudScene = R"({ "name": "Game", "objects": [
  { "prefab": "prefabs/hud.json" },
  { "prefab": "prefabs/backhoe.json", "name": "Backhoe", "position": [-85.8, -7.42, -32.33], "rotation": [0, 90, 0],
    "components": [ { "type": "saveposition", "levelselection": "/HUD/LevelBoard", "task1": "/HUD/LevelBoard/Task1",
                      "select": "/HUD/LevelBoard/Select", "alreadyselect": "/HUD/LevelBoard/AlreadySelect",
                      "VS": "/HUD/LevelBoard/Pages" } ] },
  { "name": "Levels",
    "components": [ { "type": "LevelManager", "Levels": ["/Levels/L1", "/Levels/L2", "/Levels/L3", "/Levels/L4",
      "/Levels/L5", "/Levels/L6", "/Levels/L7", "/Levels/L8", "/Levels/L9", "/Levels/L10", "/Levels/L11", "/Levels/L12"] } ],
    "children": [ { "name": "L1", "active": false }, { "name": "L2", "active": false }, { "name": "L3", "active": false },
      { "name": "L4", "active": false }, { "name": "L5", "active": false }, { "name": "L6", "active": false },
      { "name": "L7", "active": false }, { "name": "L8", "active": false }, { "name": "L9", "active": false },
      { "name": "L10", "active": false }, { "name": "L11", "active": false }, { "name": "L12", "active": false } ] },
  { "name": "Sun", "rotation": [50, -35, 0], "components": [ { "type": "Light", "shadows": true } ] },
  { "name": "Main Camera", "position": [-95, -3, -32], "rotation": [20, 90, 0], "components": [ { "type": "Camera" } ] }
] })";

// Opens the HUD scene with these stored settings and runs its first frame.
void startHud(Player& p, int steering = 1, int level = 1) {
  // The settings go in before the scene is loaded, so its components find them on their first
  // frame, as after a real start.
  PrefsStore::setInt("Set", 0);
  PrefsStore::setInt("Sound", 1);
  PrefsStore::setInt("Quality", 3);
  PrefsStore::setInt("Control", steering);
  PrefsStore::setInt("level", level);
  p.game.loadJson(kHudScene);
  p.game.frames(1);
}

const std::string kPlay = "/HUD/GamePlay/";

TEST(Hud, StartsBlackFadesInAndOpensThisLevelsBriefing) {
  Player p;
  // Level 3 instead of the default 1, so neither the level root nor the briefing picture can be
  // right by accident.
  startHud(p, 1, 3);
  EXPECT_TRUE(p.on("/HUD/Black"));
  EXPECT_GT(p.game.component<Image>("/HUD/Black").color.a, 0.9f);
  // Just past the fade. Until the black image is gone it takes the taps, which is why the tests
  // below wait the same 2.1 s before they touch anything.
  p.game.seconds(2.1);
  EXPECT_FALSE(p.on("/HUD/Black"));
  EXPECT_TRUE(p.on("/Levels/L3"));
  // The panel slides rather than switching off: at 105 it is in view, at 1537 it is out of the
  // way.
  EXPECT_EQ(p.anchored("/HUD/Briefing/Panel").y, 105.0f);
  EXPECT_EQ(p.game.component<Image>("/HUD/Briefing/Panel").sprite.id, "briefing3");
  // Together with the 2.1 s before, this makes 5.1 s, just past the moment the briefing hides.
  p.game.seconds(3.0);
  EXPECT_EQ(p.anchored("/HUD/Briefing/Panel").y, 1537.0f) << "hidden 5 s after the start";
  p.tap(kPlay + "Mission");
  p.game.seconds(0.2);
  EXPECT_EQ(p.anchored("/HUD/Briefing/Panel").y, 105.0f);
  p.tap("/HUD/Briefing/Panel/Close");
  // Close switches the panel off, unlike the timed hiding, which only moves it away.
  EXPECT_FALSE(p.on("/HUD/Briefing/Panel"));
}

TEST(Hud, ShowsTheStoredSteeringChoiceAndLetsTheWheelSteer) {
  struct Case {
    int control;
    bool wheel;
  };
  // Only 0 shows the wheel. Both 1 and 2 show the left and right buttons.
  for (const Case c : {Case{0, true}, Case{1, false}, Case{2, false}}) {
    SCOPED_TRACE("Control " + std::to_string(c.control));
    // A fresh player for each case, so the choice is read at a start and not changed under a
    // running HUD.
    Player p;
    startHud(p, c.control);
    EXPECT_EQ(p.on(kPlay + "Steering/Wheel"), c.wheel);
    EXPECT_EQ(p.on(kPlay + "Steering/Left"), !c.wheel);
    EXPECT_EQ(p.on(kPlay + "Steering/Right"), !c.wheel);
    EXPECT_EQ(p.game.component<CarControllerEX>("/Backhoe").allowsteer, !c.wheel)
        << "the wheel reaches the wheels only while the axis is not read";
    if (!c.wheel) continue;
    // A finger turning the wheel on its right half steers right until it lets go.
    p.game.seconds(2.1);  // the black fade-in takes the taps first
    Vec2 centre;
    ASSERT_TRUE(p.visible(kPlay + "Steering/Wheel", centre));
    // The finger goes down beside the centre and then swings about 34 degrees round it, from (60,
    // -40) to (70, 0). A press on the exact centre would give the wheel no angle to turn from.
    p.ui.pointer({1, PointerPhase::Down, centre + Vec2(60, -40)});
    p.game.frames(1);
    p.ui.pointer({1, PointerPhase::Drag, centre + Vec2(70, 0)});
    p.game.frames(2);
    EXPECT_EQ(p.game.component<CarControllerEX>("/Backhoe").steer, 1.0f);
    p.ui.pointer({1, PointerPhase::Up, centre + Vec2(70, 0)});
    // The steering has to return to zero by itself once the finger is gone.
    p.game.frames(2);
    EXPECT_EQ(p.game.component<CarControllerEX>("/Backhoe").steer, 0.0f);
  }
}

// Presses a key control and reports whether its key was held while the finger was down.
bool holdsItsKey(Player& p, const TouchButton& b) {
  Vec2 centre;
  // A control that is not on screen counts as a failure, not as one to skip.
  if (!p.ui.centreOf(b.object(), centre)) return false;
  p.ui.pointer({1, PointerPhase::Down, centre});
  p.game.frames(1);
  const bool held = Input::getKey(b.key);
  p.ui.pointer({1, PointerPhase::Up, centre});
  p.game.frames(1);
  // The key must also be up again after the release, so a control that leaves its key stuck fails
  // as well.
  return held && !Input::getKey(b.key);
}

TEST(Hud, EveryVehicleKeyHasAnOnScreenControlThatHoldsIt) {
  const std::set<int> vehicle = {'w', 's', 'a', 'd', 304, 303, '1', '2', 'z', 'x', 'j', 'l', 'i', 'k',
                                 'u', 'o', 'n', 'm', 'y', 'h', 'r', 'f', 't', 'g', 'c', 'v', 'b', 'p'};
  Player p;
  // Control 1 is needed here: the wheel layout switches the left and right buttons off.
  startHud(p, 1);
  p.game.seconds(2.1);
  p.tap("/HUD/Briefing/Panel/Close");  // the briefing covers the middle, not the controls
  std::set<int> reached;
  for (TouchButton* b : SceneObject::findObjectsOfType<TouchButton>()) {
    EXPECT_TRUE(holdsItsKey(p, *b)) << b->object().path() << " (key " << b->key << ")";
    reached.insert(b->key);
  }
  // Comparing whole sets catches both a key without a control and a control for a key outside the
  // list. Two controls on the same key count once.
  EXPECT_EQ(reached, vehicle);
}

TEST(Hud, TheMiddleOfTheScreenIsLeftToTheCamera) {
  Player p;
  startHud(p, 0);
  p.game.seconds(2.1);
  p.tap("/HUD/Briefing/Panel/Close");
  for (const Vec2 point : {Vec2(640, 360), Vec2(450, 300), Vec2(830, 420), Vec2(640, 560)}) {
    p.ui.pointer({1, PointerPhase::Down, point});
    p.game.frames(1);
    // No control has claimed finger 1, so the touch is free for the camera.
    EXPECT_EQ(p.ui.input().pressed(1), nullptr) << "a control at " << point.x << ", " << point.y;
    // Lifts the finger before the next point, as the same finger id is used again.
    p.ui.pointer({1, PointerPhase::Up, point});
    p.game.frames(1);
  }
}

TEST(Hud, PauseResumePaintAndTheLevelBoardReachTheirComponents) {
  Player p;
  startHud(p);
  p.game.seconds(2.1);

  p.tap(kPlay + "Pause");
  // A time scale of 0 stops game time but not the frames, so the taps on the pause card below
  // still work.
  EXPECT_EQ(Time::timeScale(), 0.0f);
  EXPECT_TRUE(p.on("/HUD/Pause"));
  EXPECT_FALSE(p.on("/HUD/GamePlay"));
  p.tap("/HUD/Pause/Card/Low");
  EXPECT_EQ(p.pref("Quality"), 0);
  EXPECT_TRUE(p.on("/HUD/Pause/Card/QualityLow"));
  // Low quality trades the scene's sun for the soft one that belongs to the HUD.
  EXPECT_TRUE(p.on("/HUD/SoftSun"));
  EXPECT_FALSE(p.on("/Sun"));
  p.tap("/HUD/Pause/Card/Resume");
  EXPECT_EQ(Time::timeScale(), 1.0f);
  EXPECT_TRUE(p.on("/HUD/GamePlay"));

  p.tap(kPlay + "PaintButton");
  // Time for the panel to slide in; at x -280 it is open, at 200 it is put away to the side.
  p.game.seconds(0.3);
  EXPECT_EQ(p.anchored(kPlay + "Paint").x, -280.0f);
  p.tap(kPlay + "Paint/Red");
  EXPECT_EQ(p.pref("C"), 3);
  // The paint has to reach each of these parts separately, so one left out would keep its old
  // material and is named in the failure.
  for (const char* part : {"Body", "Hood", "Cab/Roof", "FenderFL", "FenderFR", "FenderRL", "FenderRR"})
    EXPECT_EQ(p.game.component<MeshRenderer>(std::string("/Backhoe/") + part).material.id, "paint_red") << part;
  p.tap(kPlay + "Paint/Close");
  p.game.seconds(0.3);
  EXPECT_EQ(p.anchored(kPlay + "Paint").x, 200.0f);

  p.tap(kPlay + "Board");
  p.game.seconds(0.2);
  // The board is moved rather than switched: 0 is open and 2978 is put away.
  EXPECT_EQ(p.anchored("/HUD/LevelBoard").y, 0.0f);
  EXPECT_TRUE(p.on("/HUD/LevelBoard/Pages"));
  EXPECT_TRUE(p.on("/HUD/LevelBoard/Pages/Content/Page1/Current")) << "the level being played";
  p.tap("/HUD/LevelBoard/Down");
  // Page 2 must have scrolled into view before its button can pass the hit test.
  p.game.seconds(1.0);
  p.tap("/HUD/LevelBoard/Pages/Content/Page2/Choose");
  // Choosing only stores the level; the scene changes later, with Play.
  EXPECT_EQ(p.pref("level"), 2);
  p.tap("/HUD/LevelBoard/Back");
  p.game.seconds(0.2);
  EXPECT_EQ(p.anchored("/HUD/LevelBoard").y, 2978.0f);
  EXPECT_FALSE(p.on("/HUD/LevelBoard/Pages")) << "its pages would hang into view below it";
  p.tap(kPlay + "Board");
  p.game.seconds(0.2);
  p.tap("/HUD/LevelBoard/Play");
  EXPECT_EQ(p.scene(), "LoadingScene");
}

TEST(Hud, TheEndOfALevelOffersTheWayOn) {
  Player p;
  startHud(p);
  p.game.seconds(2.1);
  // Called directly, because the level roots of this scene are empty and there is no mission to
  // finish.
  p.game.component<GameManager>("/HUD").LevelComplete();
  EXPECT_TRUE(p.on("/HUD/LevelComplete"));
  p.game.seconds(3.0);
  // Three seconds after the end the star has filled to half.
  EXPECT_NEAR(p.fill("/HUD/LevelComplete/Card/Star"), 0.5f, 0.02f);
  // The stored level moves on only when Next is tapped, from 1 to 2.
  EXPECT_EQ(p.pref("level"), 1);
  p.tap("/HUD/LevelComplete/Card/Next");
  EXPECT_EQ(p.pref("level"), 2);
  EXPECT_EQ(p.scene(), "LoadingScene");

  // The new player resets the static game flags, so the level completed above does not carry over
  // into this game over.
  Player q;
  startHud(q);
  q.game.seconds(2.1);
  q.game.component<GameManager>("/HUD").GameOver();
  EXPECT_TRUE(q.on("/HUD/GameOver"));
  EXPECT_FALSE(q.on("/HUD/GamePlay"));
  q.tap("/HUD/GameOver/Card/Menu");
  // The way to the menu takes a moment, so the scene is read after a short wait.
  q.game.seconds(0.6);
  EXPECT_EQ(q.scene(), "MainMenu");
}

// ------------------------------------------------------------------------ remote ad settings

const char* kAdsSettingsFile = "/vaduvavezududa/bs_ios_ads_settings.xml";
const char* kAppId = "org.backhoe.game";

// Frames until pred holds; the short pause lets the download worker on.
bool framesUntil(Player& p, const std::function<bool()>& pred) {
  // Gives up after 3000 tries, at least three seconds of real time with the pauses. These frames
  // do move game time, unlike those in waitForContinue, so the scene may change by itself while
  // waiting.
  for (int i = 0; i < 3000; ++i) {
    p.game.frames(1);
    if (pred()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return false;
}

TEST(RemoteAdSettings, AStartFetchesThemOnceAfterConsentAndTheResultOutlivesEveryLaterScene) {
  // Declared before the player so that it outlives the game and whatever download the game still
  // has open.
  LoopbackServer server;
  // Another app's entry first, then this app's with ads switched off.
  server.serve(kAdsSettingsFile,
               std::string("<games><count id=\"2\"/>") +
                   "<game id=\"1\"><bundleId>com.maker.other</bundleId><adsEnabled>true</adsEnabled></game>" +
                   "<game id=\"2\"><bundleId>" + kAppId + "</bundleId><adsEnabled>false</adsEnabled></game></games>");
  EngineConfig config;
  config.serverBase = server.url("");
  config.bundleId = kAppId;
  // Static, and checked at the end of the test, so it must not start with a value left from
  // elsewhere.
  BrimoServerAds::pickGame = 0;
  Player p(config);

  // The first scene of the build, as a player's start opens it.
  p.open(p.game.engine().scenes().buildOrder().front());
  p.game.frames(5);
  ASSERT_EQ(p.scene(), "Consent");
  // The settings object does not exist until consent is given, so nothing can have been fetched
  // yet.
  EXPECT_EQ(BrimoServerAds::Instance(), nullptr);
  p.tap("/Canvas/Consent/Continue");
  ASSERT_EQ(p.scene(), "Splash");
  // The plain pointer is kept through the scene changes below; comparing it later shows that the
  // same object survived and was not replaced by a twin.
  BrimoServerAds* ads = BrimoServerAds::Instance();
  ASSERT_NE(ads, nullptr) << "the splash scene carries the ads settings";
  // No running sequence means that the fetch has ended, whether or not it succeeded; the checks
  // below tell which.
  ASSERT_TRUE(framesUntil(p, [&] { return ads->runningSequences() == 0; })) << "the settings never arrived";
  // The other app's entry says true, so false here can only come from the entry with this app's
  // id.
  EXPECT_FALSE(ads->adsEnabling);
  EXPECT_EQ(ads->adsValue, "false");
  EXPECT_TRUE(p.game.logged("Bundle Identifier matched"));

  // On to the menu (the splash may have passed on while the file came), into the game and back.
  p.game.seconds(3.1);
  ASSERT_EQ(p.scene(), "MainMenu");
  p.tap("/Canvas/MainMenu/Play");
  waitForContinue(p);
  p.tap("/Canvas/Continue");
  ASSERT_EQ(p.scene(), "Game");
  p.game.seconds(2.1);
  p.tap("/HUD/GamePlay/Pause");
  p.tap("/HUD/Pause/Card/Menu");
  p.game.seconds(0.6);
  ASSERT_EQ(p.scene(), "MainMenu");
  EXPECT_EQ(BrimoServerAds::Instance(), ads);
  EXPECT_NE(SceneObject::findByPath("/ServerAds"), nullptr);

  // A second pass through consent and splash: its copy removes itself and fetches nothing.
  p.open("Consent");
  p.game.frames(2);
  ASSERT_EQ(p.scene(), "Splash");
  p.game.frames(2);
  EXPECT_EQ(SceneObject::findObjectsOfType<BrimoServerAds>().size(), 1u);
  EXPECT_EQ(BrimoServerAds::Instance(), ads);
  EXPECT_FALSE(ads->adsEnabling);
  // The matching entry is the second of the two, and the second pass must not have reset this.
  EXPECT_EQ(BrimoServerAds::pickGame, 2);

  // One request over both passes through the splash.
  EXPECT_EQ(server.hits(kAdsSettingsFile), 1);
}

}  // namespace

// The level HUD on a desktop, as the game ships it: the on-screen controls shown on demand, the
// markers kept clear of them, Esc closing the top-most panel. Played through the driver's
// commands (keys, pointer presses, state) on the real game scene.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "app/GameComponents.h"
#include "app/GameModules.h"
#include "engine/driver/Driver.h"
#include "flow/MissionUI.h"
#include "frontend/SiteTip.h"
#include "platform/CanvasGroup.h"
#include "platform/HudMarkerManager.h"
#include "platform/Input.h"
#include "platform/PrefsStore.h"
#include "platform/RectTransform.h"
#include "platform/Text.h"
#include "platform/Time.h"
#include "platform/TouchButton.h"
#include "progress/TouchControlsMode.h"
#include "support/HudDriverTest.h"
#include "support/TestGame.h"

using nlohmann::json;

namespace {

// Ends in a slash, so control names are appended to it directly.
const std::string kPlay = "/HUD/GamePlay/";
const std::string kBoomUp = kPlay + "RearArm/Boom/Up";

class DesktopHud : public HudDriverTest {
 protected:
  // The game scene at level 1 with a stored pose, past its fade-in, briefing closed.
  void start(int touchMode = -1) {
    open(touchMode);
    // The briefing card is open at this point and takes this Esc, so the game is left running, not
    // paused.
    esc();
    ASSERT_FALSE(briefingOpen());
  }
  // The same with the briefing card still open, as a level starts.
  void open(int touchMode = -1) {
    PrefsStore::setInt("level", 1);
    // A negative mode writes nothing, so a value stored earlier stays in force. The menu settings
    // test relies on this: it stores 2 through the menu and then calls start() with no mode.
    if (touchMode >= 0) PrefsStore::setInt("TouchControls", touchMode);
    // The time scale is set by a static call and does not belong to a scene, so it is put back to
    // 1 before the load whatever an earlier step left.
    Time::setTimeScale(1.0f);
    ask(R"({"cmd":"load","scene":"Game"})");
    ask(R"({"cmd":"seconds","s":3})");
  }
  // Code 27 is Esc. The 0.3 s after the tap give a closing panel time to slide away before a test
  // looks at it.
  void esc() {
    ask(R"({"cmd":"tap","code":27})");
    ask(R"({"cmd":"seconds","s":0.3})");
  }
  bool briefingOpen() {
    // Being active is not enough: a card that has slid down to y 720 or beyond counts as closed
    // even if its object is still on.
    return on("/HUD/Briefing/Panel") && game.component<RectTransform>("/HUD/Briefing/Panel").screenRect().y < 720;
  }
  // The group name is appended to kPlay, so this reads only groups under the game panel.
  float alpha(const std::string& group) { return game.component<CanvasGroup>(kPlay + group).alpha; }
};

// ------------------------------------------------------------------ on-screen controls

TEST_F(DesktopHud, AutoHidesTheControlsUntilOneIsPressedWhichAlsoWorksIt) {
  start();
  EXPECT_FALSE(shown());
  EXPECT_EQ(alpha("RearArm"), 0.0f);
  EXPECT_EQ(HudMarkerManager::keepOut().x, 0.0f) << "hidden controls leave the view's sides to the markers";
  EXPECT_GT(HudMarkerManager::keepOut().y, 0.0f) << "the top bar is always kept clear";

  // A press on the view elsewhere turns the camera and leaves them hidden.
  pointer({640, 400}, "down");
  pointer({640, 400}, "up");
  EXPECT_FALSE(shown());

  // The position is taken while the controls are still hidden: they are transparent but keep their
  // place, so a press can land on one.
  const Vec2 boomUp = centre(kBoomUp);
  pointer(boomUp, "down");
  EXPECT_TRUE(shown());
  EXPECT_EQ(alpha("RearArm"), 1.0f);
  // The control works through the key it stands for: boom up is read as 'i', the default key, both
  // here and when a keyboard key is bound to it.
  EXPECT_TRUE(Input::getKey('i')) << "the first press works the control it lands on";
  EXPECT_GT(HudMarkerManager::keepOut().z, 200.0f) << "shown, the rear arm keys cover the right edge";
  // Held under a finger they stay, whatever the keyboard does.
  keyUse(4);
  EXPECT_TRUE(shown());
  pointer(boomUp, "up");
  EXPECT_FALSE(Input::getKey('i'));

  // The two spans bracket the delay without fixing it: after 1.5 s of keys the controls must still
  // be there, and after a further 2.5 s they must be gone.
  keyUse(1.5);
  EXPECT_TRUE(shown()) << "a moment of keys does not hide them";
  keyUse(2.5);
  EXPECT_FALSE(shown()) << "a few seconds of keys do";
  EXPECT_FALSE(game.component<TouchButton>(kBoomUp).pressed);
}

TEST_F(DesktopHud, AGamepadHidesThemToo) {
  start();
  pointer(centre(kBoomUp), "down");
  pointer(centre(kBoomUp), "up");
  ASSERT_TRUE(shown());
  // An axis keeps the value it is given, so the stick stays pushed for the whole 3.5 s and has to
  // be set back to 0 afterwards.
  ask(R"({"cmd":"axis","name":"pad.lefty","value":-1})");
  ask(R"({"cmd":"seconds","s":3.5})");
  ask(R"({"cmd":"axis","name":"pad.lefty","value":0})");
  EXPECT_FALSE(shown());
}

TEST_F(DesktopHud, HiddenControlsLetThePressThroughToWhatLiesUnder) {
  start();
  ASSERT_FALSE(shown());
  // The level board's button sits in the top bar; the hidden controls never take its clicks.
  ask(R"({"cmd":"click","object":"/HUD/GamePlay/Pause"})");
  EXPECT_TRUE(on("/HUD/Pause"));
  EXPECT_FALSE(shown());
}

TEST_F(DesktopHud, WhileTheKeyboardIsUsedEachKeyShowsTheKeyBoundToIt) {
  // The binding is stored before the scene loads, as a character code under the action's name.
  // Only boom up is rebound, so the other labels below show their defaults.
  PrefsStore::setInt("Bind.boom_up", 'q');
  start(TouchControlsMode::Always);
  EXPECT_TRUE(shown());
  keyUse(0.5);
  EXPECT_EQ(keyLabel(kBoomUp), "Q") << "the rebound key, not the default I";
  EXPECT_EQ(keyLabel(kPlay + "RearArm/Boom/Down"), "K");
  EXPECT_EQ(keyLabel(kPlay + "Drive/Handbrake"), "Left Shift");
  EXPECT_EQ(keyLabel(kPlay + "LockView"), "Right Shift") << "the top bar's key too";
  // Far longer than the few seconds of keys that hide the controls in auto mode.
  keyUse(5);
  EXPECT_TRUE(shown()) << "always: the keyboard does not hide them";
  pointer(centre(kBoomUp), "down");
  pointer(centre(kBoomUp), "up");
  EXPECT_EQ(keyLabel(kBoomUp), "") << "back to touch, the keys go";
}

TEST_F(DesktopHud, NeverSwitchesThemOffAndLetsGoOfAHeldKey) {
  start(TouchControlsMode::Always);
  pointer(centre(kBoomUp), "down");
  ASSERT_TRUE(Input::getKey('i'));
  // The modes are stored as numbers: 0 is auto, 1 always and 2 never. The press on boom up is
  // still down when the mode changes, which is the point of the test.
  ask(R"({"cmd":"call","object":"/HUD","component":"TouchControlsSetting","op":"choose","args":[2]})");
  ask(R"({"cmd":"frames","n":2})");
  EXPECT_FALSE(shown());
  EXPECT_FALSE(on(kPlay + "RearArm"));
  EXPECT_FALSE(Input::getKey('i')) << "a key held by a control that went away is let go";
  EXPECT_FALSE(game.component<TouchButton>(kBoomUp).pressed);
  EXPECT_EQ(PrefsStore::getInt("TouchControls", -1), 2);
  // Lifts the pointer that has been down since before the control went away, so the press does not
  // stay open.
  pointer(centre(kBoomUp), "up");
}

TEST_F(DesktopHud, ABadStoredModeFallsBackToAutoWithOneLogLine) {
  start(7);
  EXPECT_FALSE(shown());
  int lines = 0;
  // Each comparison adds 0 or 1 over the whole log, so a message repeated every frame would fail
  // the count just as a missing one would.
  for (const std::string& line : game.log()) lines += line == "bad stored TouchControls 7, using 0 (auto)";
  EXPECT_EQ(lines, 1);
  EXPECT_EQ(PrefsStore::getInt("TouchControls", -1), 7) << "the stored value is left for the player to change";
}

TEST_F(DesktopHud, ThePauseSettingsChooseTheModeAndMarkIt) {
  start();
  ask(R"({"cmd":"click","object":"/HUD/GamePlay/Pause"})");
  const std::string card = "/HUD/Pause/Card/";
  EXPECT_TRUE(on(card + "TouchAuto"));
  // The path is put together at run time, so the command is built as json and dumped instead of
  // being written as a raw string.
  ask(json({{"cmd", "click"}, {"object", card + "TouchAlwaysButton"}}).dump());
  EXPECT_TRUE(on(card + "TouchAlways"));
  EXPECT_FALSE(on(card + "TouchAuto"));
  EXPECT_EQ(PrefsStore::getInt("TouchControls", -1), 1);
  ask(json({{"cmd", "click"}, {"object", card + "Resume"}}).dump());
  // No press on a control was made since the level began, so it is the new mode alone that shows
  // them.
  EXPECT_TRUE(shown());
}

TEST_F(DesktopHud, TheMenuSettingsChooseTheModeAndTheLevelFollowsIt) {
  ask(R"({"cmd":"load","scene":"MainMenu"})");
  ask(R"({"cmd":"frames","n":2})");
  click("/Canvas/MainMenu/Settings");
  const std::string card = "/Canvas/SettingsPanel/Card/";
  EXPECT_TRUE(on(card + "TouchAuto"));
  click(card + "TouchNeverButton");
  EXPECT_TRUE(on(card + "TouchNever"));
  EXPECT_FALSE(on(card + "TouchAuto"));
  EXPECT_EQ(PrefsStore::getInt("TouchControls", -1), 2);
  // Called without a mode, so the 2 just stored by the menu is what the level reads.
  start();
  EXPECT_FALSE(on(kPlay + "RearArm"));
  const Vec2 gas(1190, 570);  // where the forward pedal sits when shown
  pointer(gas, "down");
  // In auto mode a press on a hidden control would show it and work it. Here it must do neither,
  // so 'w', the key of the forward pedal, stays up.
  EXPECT_FALSE(shown()) << "never: a press there turns the camera";
  EXPECT_FALSE(Input::getKey('w'));
  pointer(gas, "up");
}

// ------------------------------------------------------------------------------ Esc

TEST_F(DesktopHud, EscClosesTheBriefingCardAsItsCloseButtonDoes) {
  open();
  ASSERT_TRUE(briefingOpen());
  esc();
  EXPECT_FALSE(briefingOpen());
  // Checks that Esc takes the same path as the button: sliding the card away while leaving
  // autoclose set would pass the check above but fail here.
  EXPECT_FALSE(game.component<MissionUI>("/HUD/Briefing").autoclose) << "as the close button: no automatic hiding";
  EXPECT_EQ(timeScale(), 1.0f) << "the same Esc does not pause as well";
}

TEST_F(DesktopHud, EscClosesTheTopMostPanelAndWithNoneOpenPauses) {
  struct Case {
    const char* opener;  // clicked to open the panel
    const char* panel;   // open before Esc, closed after
  };
  const Case cases[] = {
      {"/HUD/GamePlay/Help", "/HUD/Help"},
      {"/HUD/GamePlay/Board", "/HUD/LevelBoard/Pages"},
  };
  // start() loads the scene afresh on each pass, so a panel left open by one case cannot take the
  // Esc of the next.
  for (const Case& c : cases) {
    start();
    click(c.opener);
    ask(R"({"cmd":"seconds","s":0.5})");
    ASSERT_TRUE(on(c.panel)) << c.panel;
    esc();
    EXPECT_FALSE(on(c.panel)) << c.panel;
    EXPECT_EQ(timeScale(), 1.0f) << c.panel;
  }
  // Paint slides in from the right edge and back out.
  start();
  click("/HUD/GamePlay/PaintButton");
  ask(R"({"cmd":"seconds","s":0.5})");
  // Reads the rectangle again on every call, so the same lambda serves before and after the slide.
  // A left edge at 1280 or more means the panel is wholly past the right side, which is how it
  // counts as closed.
  const auto paintLeft = [&] { return game.component<RectTransform>("/HUD/GamePlay/Paint").screenRect().x; };
  ASSERT_LT(paintLeft(), 1280.0f);
  esc();
  EXPECT_GE(paintLeft(), 1280.0f);

  // Nothing open: Esc pauses, and Esc again resumes.
  esc();
  EXPECT_TRUE(on("/HUD/Pause"));
  // Pausing is seen through the time scale: 0 while the pause panel is open, 1 again once Esc has
  // closed it.
  EXPECT_EQ(timeScale(), 0.0f);
  esc();
  EXPECT_FALSE(on("/HUD/Pause"));
  EXPECT_EQ(timeScale(), 1.0f);
}

TEST_F(DesktopHud, TheGamepadsBClosesAPanelButNeverPauses) {
  start();
  click("/HUD/GamePlay/Help");
  // The button is held for two frames and released for two, so the second press further down is a
  // new press and not the first one still held.
  ask(R"({"cmd":"pad","button":"b","down":true})");
  ask(R"({"cmd":"frames","n":2})");
  ask(R"({"cmd":"pad","button":"b","down":false})");
  ask(R"({"cmd":"frames","n":2})");
  EXPECT_FALSE(on("/HUD/Help"));
  ask(R"({"cmd":"pad","button":"b","down":true})");
  ask(R"({"cmd":"frames","n":2})");
  ask(R"({"cmd":"pad","button":"b","down":false})");
  EXPECT_FALSE(on("/HUD/Pause")) << "with no panel open, B stays the loader's";
}

TEST_F(DesktopHud, TheGamepadsStartPausesAndResumesAsEscDoes) {
  start();
  // Down and up each get two frames, so the second call is read as a fresh press that resumes, not
  // as the same one held on.
  const auto pressStart = [&] {
    ask(R"({"cmd":"pad","button":"start","down":true})");
    ask(R"({"cmd":"frames","n":2})");
    ask(R"({"cmd":"pad","button":"start","down":false})");
    ask(R"({"cmd":"frames","n":2})");
  };
  pressStart();
  EXPECT_TRUE(on("/HUD/Pause"));
  EXPECT_EQ(timeScale(), 0.0f);
  pressStart();
  EXPECT_FALSE(on("/HUD/Pause"));
  EXPECT_EQ(timeScale(), 1.0f);
}

TEST_F(DesktopHud, EscDoesNotPauseOverTheLevelCompletePanel) {
  start();
  // Calls the controller's method directly, so the level need not be played to its end to bring up
  // the panel.
  ask(R"({"cmd":"call","object":"/HUD","component":"GameManager","op":"LevelComplete","args":[]})");
  ask(R"({"cmd":"seconds","s":1})");
  ASSERT_TRUE(on("/HUD/LevelComplete"));
  esc();
  EXPECT_FALSE(on("/HUD/Pause"));
  EXPECT_TRUE(on("/HUD/LevelComplete"));
}

TEST_F(DesktopHud, EscInTheMenuGoesBackOnePanelAtATime) {
  ask(R"({"cmd":"load","scene":"MainMenu"})");
  ask(R"({"cmd":"frames","n":2})");
  click("/Canvas/MainMenu/Settings");
  click("/Canvas/SettingsPanel/Card/Controls");
  ASSERT_TRUE(on("/Canvas/ControlsPanel"));
  // The controls page was opened from the settings panel, so the first Esc uncovers the settings
  // and only the second returns to the main menu.
  esc();
  EXPECT_FALSE(on("/Canvas/ControlsPanel"));
  EXPECT_TRUE(on("/Canvas/SettingsPanel"));
  esc();
  EXPECT_FALSE(on("/Canvas/SettingsPanel"));
  EXPECT_TRUE(on("/Canvas/MainMenu"));
  // While the controls page waits for a key, Esc keeps the old key and the page stays.
  click("/Canvas/MainMenu/Settings");
  click("/Canvas/SettingsPanel/Card/Controls");
  click("/Canvas/ControlsPanel/Card/Row11");
  // This Esc is spent on ending the wait for a key. The next one finds no wait and closes the
  // page.
  esc();
  EXPECT_TRUE(on("/Canvas/ControlsPanel"));
  esc();
  EXPECT_FALSE(on("/Canvas/ControlsPanel"));
}

// ------------------------------------------------------------------- pause controls

TEST_F(DesktopHud, ThePauseMenusControlsPageRebindsAKeyAndKeepsIt) {
  // Always mode keeps the on-screen keys visible through all the key presses below, so the boom
  // button's label can be read at the end.
  start(TouchControlsMode::Always);
  click("/HUD/GamePlay/Pause");
  click("/HUD/Pause/Card/Controls");
  ASSERT_TRUE(on("/HUD/ControlsPanel"));
  EXPECT_FALSE(on("/HUD/Pause"));
  const std::string card = "/HUD/ControlsPanel/Card/";
  // A find result of 0 means the row begins with these words; whatever follows them in the row is
  // left open.
  EXPECT_EQ(game.component<Text>(card + "Row11/Text").text.find("Boom up   I"), 0u);

  // Esc while the page waits for a key keeps the old one, and the page stays.
  click(card + "Row11");
  esc();
  EXPECT_TRUE(on("/HUD/ControlsPanel"));
  EXPECT_EQ(game.component<Text>(card + "Status").text, "Nothing changed");

  // The Esc above ended the first wait, so the row has to be clicked again before a key is taken.
  click(card + "Row11");
  ask(R"({"cmd":"tap","code":113})");  // q
  ask(R"({"cmd":"frames","n":2})");
  EXPECT_EQ(PrefsStore::getInt("Bind.boom_up", -1), 'q');
  EXPECT_EQ(game.component<Text>(card + "Row11/Text").text.find("Boom up   Q"), 0u);

  // Esc backs out to the pause menu, and Esc again resumes.
  esc();
  EXPECT_FALSE(on("/HUD/ControlsPanel"));
  EXPECT_TRUE(on("/HUD/Pause"));
  esc();
  EXPECT_EQ(timeScale(), 1.0f);

  // Q now raises the boom, and the on-screen key says so.
  ask(R"({"cmd":"key","code":113,"down":true})");
  ask(R"({"cmd":"frames","n":2})");
  // The game goes on asking for 'i' after the rebinding: holding Q is reported as the action's
  // default key, so code that reads keys does not need to know the binding.
  EXPECT_TRUE(Input::getKey('i'));
  ask(R"({"cmd":"key","code":113,"down":false})");
  ask(R"({"cmd":"frames","n":2})");
  EXPECT_EQ(keyLabel(kBoomUp), "Q");
  click("/HUD/GamePlay/Help");
  // The help lists the up key and then the down key, so only the first of the two has changed.
  EXPECT_NE(game.component<Text>("/HUD/Help/Card/KeyList").text.find("boom Q K"), std::string::npos)
      << "the help panel lists the new key";
}

TEST_F(DesktopHud, AHelpPanelSeenBeforeARebindingListsTheNewKeyWhenShownAgain) {
  start();
  // Opening the help once before the change matters: a list filled in only at the first showing
  // would still name the old key at the end.
  click("/HUD/GamePlay/Help");
  esc();
  click("/HUD/GamePlay/Pause");
  click("/HUD/Pause/Card/Controls");
  click("/HUD/ControlsPanel/Card/Row11");
  ask(R"({"cmd":"tap","code":113})");
  // Two Escs are needed: the first goes from the controls page back to the pause menu and the
  // second resumes, so that the help button can be clicked.
  esc();
  esc();
  click("/HUD/GamePlay/Help");
  ask(R"({"cmd":"frames","n":1})");
  EXPECT_NE(game.component<Text>("/HUD/Help/Card/KeyList").text.find("boom Q K"), std::string::npos);
}

// ------------------------------------------------------------------------- site tips

TEST_F(DesktopHud, TheLoadingScreenTellsOfTheLevelBeingLoaded) {
  struct Case {
    int level;
    const char* words;  // in that level's tip
  };
  const Case cases[] = {{1, "yellow pad"}, {2, "trees"}, {8, "Boulders"}, {12, "pipe sections"}};
  // Equal tips collapse into one entry, so the set reaches four only if all four levels differ.
  std::set<std::string> seen;
  for (const Case& c : cases) {
    // The loading screen picks its tip from the stored level, so the level must be written before
    // the scene is loaded.
    PrefsStore::setInt("level", c.level);
    ask(R"({"cmd":"load","scene":"LoadingScene"})");
    ask(R"({"cmd":"frames","n":1})");
    const std::string tip = game.component<Text>("/Canvas/Tip/Text").text;
    EXPECT_NE(tip.find(c.words), std::string::npos) << c.level << ": " << tip;
    seen.insert(tip);
  }
  EXPECT_EQ(seen.size(), std::size(cases)) << "each level has its own";
  // Another load keeps the general tip.
  const SiteTip& tips = game.component<SiteTip>("/Canvas/Tip");
  // A level tip needs both the Game scene and a level from 1 to 12. Sandbox fails the first
  // condition, while 0 and 13 lie just outside the range on either side.
  EXPECT_EQ(tips.tipFor("Sandbox", 3), tips.general);
  EXPECT_EQ(tips.tipFor("Game", 13), tips.general);
  EXPECT_EQ(tips.tipFor("Game", 0), tips.general);
  EXPECT_EQ(tips.tips.size(), 12u);
}

}  // namespace

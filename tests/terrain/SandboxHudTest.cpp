// The sandbox's HUD on a desktop, as the level's: the on-screen controls shown as the stored
// setting says, the keys written on them, and Esc pausing and resuming, Enter leaving from the
// pause card. Played through the driver's commands on the real sandbox scene.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "app/GameComponents.h"
#include "app/GameModules.h"
#include "engine/driver/Driver.h"
#include "platform/CanvasGroup.h"
#include "platform/Input.h"
#include "platform/PrefsStore.h"
#include "platform/RectTransform.h"
#include "platform/Text.h"
#include "progress/TouchControlsMode.h"
#include "support/HudDriverTest.h"
#include "support/TestGame.h"

using nlohmann::json;

namespace {

// Every path below is built from these prefixes, so a renamed HUD object is followed here once.
const std::string kPlay = "/HUD/GamePlay/";
const std::string kBoomUp = kPlay + "RearArm/Boom/Up";
const std::string kCard = "/HUD/Pause/Card/";

// Drives the real scene through JSON commands to the driver and reads the result from HUD objects,
// the stored settings and the input state. Settings have to be in the store before open() loads
// the scene; after that, each key or click needs frames to run before its effect is checked.
class SandboxHud : public HudDriverTest {
 protected:
  // A negative touchMode leaves the stored setting alone, for tests that do not choose a mode. The
  // second of play lets the scene start before the first check.
  void open(int touchMode = -1) {
    if (touchMode >= 0) PrefsStore::setInt("TouchControls", touchMode);
    ask(R"({"cmd":"load","scene":"Sandbox"})");
    ask(R"({"cmd":"seconds","s":1})");
  }
  // Takes a key code: 27 is Esc, 13 is Enter, letters are their lower-case characters. It waits in
  // frames, so it also works on the pause card, where the time scale is 0.
  void tap(int code) {
    ask(json({{"cmd", "tap"}, {"code", code}}).dump());
    ask(R"({"cmd":"frames","n":2})");
  }
  void esc() { tap(27); }
};

// ------------------------------------------------------------------ on-screen controls

TEST_F(SandboxHud, TheStoredSettingDecidesWhetherTheControlsShow) {
  struct Case {
    int mode;
    bool shown;   // at the start, before any touch
    bool active;  // the groups are there to be touched
  };
  // Auto is the odd one: its groups are active but at alpha 0, unseen yet ready for a touch. Never
  // switches the groups off, so their alpha is not checked.
  const Case cases[] = {{TouchControlsMode::Auto, false, true},
                        {TouchControlsMode::Always, true, true},
                        {TouchControlsMode::Never, false, false}};
  for (const Case& c : cases) {
    open(c.mode);
    EXPECT_EQ(shown(), c.shown) << c.mode;
    for (const char* group : {"Loader", "RearArm", "Steering", "Drive"}) {
      EXPECT_EQ(on(kPlay + group), c.active) << c.mode << " " << group;
      if (c.active) {
        EXPECT_EQ(game.component<CanvasGroup>(kPlay + group).alpha, c.shown ? 1.0f : 0.0f);
      }
    }
    EXPECT_TRUE(on(kPlay + "Readout")) << "the figures stay whatever the setting";
  }
}

TEST_F(SandboxHud, AutoShowsThemWhenOneIsPressedAndTheKeyboardHidesThemAgain) {
  open(TouchControlsMode::Auto);
  ASSERT_FALSE(shown());
  pointer(centre(kBoomUp), "down");
  EXPECT_TRUE(shown());
  EXPECT_TRUE(Input::getKey('i')) << "the first press works the control it lands on";
  pointer(centre(kBoomUp), "up");
  EXPECT_FALSE(Input::getKey('i'));
  // Brackets the delay instead of fixing it: 1.5 of key use leaves the controls up, and a further
  // 2.5 has hidden them.
  keyUse(1.5);
  EXPECT_TRUE(shown()) << "a moment of keys does not hide them";
  keyUse(2.5);
  EXPECT_FALSE(shown());
}

TEST_F(SandboxHud, WhileTheKeyboardIsUsedEachKeyShowsTheKeyBoundToIt) {
  // Stored as a character code before the scene loads; the label shows it in upper case. The
  // labels checked after it belong to keys this test does not rebind.
  PrefsStore::setInt("Bind.boom_up", 'q');
  open(TouchControlsMode::Always);
  EXPECT_EQ(keyLabel(kBoomUp), "") << "no keyboard used yet";
  keyUse(0.5);
  EXPECT_EQ(keyLabel(kBoomUp), "Q") << "the rebound key, not the default I";
  EXPECT_EQ(keyLabel(kPlay + "Loader/Arm/Up"), "R");
  EXPECT_EQ(keyLabel(kPlay + "Steering/Left"), "A");
  EXPECT_EQ(keyLabel(kPlay + "Drive/Handbrake"), "Left Shift");
  // As much key use as hides the controls in the Auto test (1.5 + 2.5).
  keyUse(4);
  EXPECT_TRUE(shown()) << "always: the keyboard does not hide them";
}

TEST_F(SandboxHud, ThePauseCardChoosesTheModeForTheSandboxAndTheLevels) {
  open();
  click(kPlay + "Pause");
  const std::string row = kCard + "TouchRow/";
  EXPECT_TRUE(on(row + "TouchAuto"));
  click(row + "TouchNeverButton");
  EXPECT_TRUE(on(row + "TouchNever"));
  EXPECT_FALSE(on(row + "TouchAuto"));
  // The fallback of -1 cannot be mistaken for a mode, so a click that stored nothing fails here.
  EXPECT_EQ(PrefsStore::getInt("TouchControls", -1), 2);
  click(kCard + "Resume");
  ask(R"({"cmd":"frames","n":2})");
  // The choice takes effect on resuming, without loading the scene again.
  EXPECT_FALSE(on(kPlay + "RearArm"));
  EXPECT_FALSE(shown());
}

// ------------------------------------------------------------------------------ Esc

TEST_F(SandboxHud, EscPausesAndResumesAndEnterLeavesForTheMainMenu) {
  open(TouchControlsMode::Always);
  ASSERT_TRUE(shown());
  esc();
  EXPECT_TRUE(on("/HUD/Pause"));
  EXPECT_FALSE(on("/HUD/GamePlay"));
  EXPECT_EQ(timeScale(), 0.0f);
  EXPECT_FALSE(shown()) << "paused, no control is on the screen";
  tap('w');  // a driving key, not Enter: the card stays
  EXPECT_TRUE(on("/HUD/Pause"));
  esc();
  EXPECT_FALSE(on("/HUD/Pause"));
  EXPECT_TRUE(on("/HUD/GamePlay"));
  EXPECT_EQ(timeScale(), 1.0f);
  EXPECT_TRUE(shown());

  tap(13);
  EXPECT_EQ(state()["scene"], "Sandbox") << "Enter does nothing with the card closed";
  esc();
  tap(13);
  std::string scene;
  // Leaving may take several frames, so the scene is polled after each one. After 100 frames the
  // loop gives up and the check below reports the scene it was still in.
  for (int i = 0; i < 100 && scene != "MainMenu"; ++i) {
    ask(R"({"cmd":"frames","n":1})");
    scene = state()["scene"];
  }
  EXPECT_EQ(scene, "MainMenu");
  // The pause had set the time scale to 0; left so, the menu would start frozen.
  EXPECT_EQ(timeScale(), 1.0f);
}

TEST_F(SandboxHud, ThePauseButtonOpensTheSameCardAndItsButtonsWork) {
  open();
  click(kPlay + "Pause");
  EXPECT_TRUE(on("/HUD/Pause"));
  EXPECT_EQ(timeScale(), 0.0f);
  click(kCard + "Resume");
  EXPECT_FALSE(on("/HUD/Pause"));
  EXPECT_EQ(timeScale(), 1.0f);
  // Pausing a second time also shows that the card opens again after Resume.
  click(kPlay + "Pause");
  click(kCard + "Menu");
  ask(R"({"cmd":"frames","n":3})");
  EXPECT_EQ(state()["scene"], "MainMenu");
  EXPECT_EQ(timeScale(), 1.0f);
}

}  // namespace

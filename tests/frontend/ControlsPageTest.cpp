// The controls page of the real main menu: rebinding a key (and the swap when it is taken),
// the defaults, the help lines, and a rebound key moving the real machine's boom after a
// restart on the same save folder, while the old key does nothing.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <memory>

#include <unistd.h>

#include "app/GameComponents.h"
#include "engine/input/InputState.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/SceneDirector.h"
#include "engine/store/PrefsStoreBackend.h"
#include "frontend/ControlsPage.h"
#include "platform/Button.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/PrefsStore.h"
#include "platform/Registry.h"
#include "platform/SceneObject.h"
#include "platform/Text.h"
#include "vehicle/ArmLayout.h"
#include "vehicle/RearArron.h"

namespace {

namespace fs = std::filesystem;

// Runs the real game scenes on a temporary save folder and works the controls page as a player
// would: click a row, press a key, read the row, status and help texts. A Session is one run of
// the game, and two of them in turn on the same folder stand for a restart. Stored bindings are
// the only link between the runs, so a key that works in the second one was saved and read back.
// Sessions must not overlap, because the registry, log and preferences are shared by the whole
// process.
constexpr int BoomDown = 12;  // the page's row of "boom_down" (key K)

// One run of the game on a save folder that outlives it.
class Session {
 public:
  // Old log lines are drained so that a later count sees only this run. The preferences are opened
  // on the folder before the engine is made.
  explicit Session(const fs::path& folder) {
    Log::setEcho(false);
    Log::drain();
    registerEngineComponents(Registry::instance());
    registerGameComponents(Registry::instance());
    PrefsStore::open(folder);
    EngineConfig config;
    config.assetsDir = BACKHOE_BUILD_ASSETS;
    config.dataDir = folder.string();
    engine_ = std::make_unique<Engine>(std::move(config));
  }
  ~Session() {
    // Members are destroyed only after this body, so without the explicit reset the engine would
    // be torn down with the store already closed.
    engine_.reset();
    PrefsStore::close();
  }
  void load(const std::string& scene) { ASSERT_EQ(engine_->scenes().loadNow(scene), ""); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine_->frame(0.02f);
  }
  SceneObject& object(const std::string& path) {
    SceneObject* o = SceneObject::findByPath(path);
    EXPECT_TRUE(o) << path;
    return *o;
  }
  void click(const std::string& path) {
    frames(1);
    object(path).getComponent<Button>()->click();
    frames(1);
  }
  void key(int code, bool down) { engine_->input().setKey(InputState::Source::Keyboard, code, down); }
  void press(int code) {
    // The key is down for one frame and up for the next, so the press is seen by a frame and
    // nothing is left held for the following step.
    key(code, true);
    frames(1);
    key(code, false);
    frames(1);
  }
  ControlsPage& page() { return *object("/Controls").getComponent<ControlsPage>(); }
  std::string text(const std::string& path) { return object(path).getComponent<Text>()->text; }

 private:
  std::unique_ptr<Engine> engine_;
};

const std::string kCard = "/Canvas/ControlsPanel/Card/";

class ControlsPageTest : public ::testing::Test {
 protected:
  void TearDown() override { fs::remove_all(folder); }
  // The boom's driven angle after holding a key for half a second in the game scene.
  static float boomAfterHolding(Session& game, int code) {
    // Returns the signed change of the angle over 25 frames of 0.02 s, which is half a second,
    // plus one frame after release. A lowered boom gives a negative number.
    RearArron& rig = *game.object("/Backhoe").getComponent<RearArron>();
    const float before = rig.myRotation_Arrow2.x;
    game.key(code, true);
    game.frames(25);
    game.key(code, false);
    game.frames(1);
    return rig.myRotation_Arrow2.x - before;
  }
  void openControls(Session& game) {
    game.load("MainMenu");
    game.frames(2);
    game.click("/Canvas/MainMenu/Settings");
    game.click("/Canvas/SettingsPanel/Card/Controls");
    ASSERT_TRUE(game.object("/Canvas/ControlsPanel").activeSelf());
  }

  // The process id keeps test programs running side by side apart. Tests within one process share
  // the name, so the folder must be removed after each of them or bindings would leak into the
  // next.
  fs::path folder = fs::temp_directory_path() / ("backhoe-controls-" + std::to_string(getpid()));
};

TEST_F(ControlsPageTest, ARowShowsItsActionKeyAndPadControlAndTheHelpShowsTheKeysInForce) {
  Session game(folder);
  openControls(game);
  EXPECT_EQ(game.text(kCard + "Row12/Text"), "Boom down   K   D-pad down");
  EXPECT_EQ(game.text(kCard + "Row4/Text"), "Handbrake   Left Shift   left stick click");
  // One row for each action, so a row's number is also its action's index.
  EXPECT_EQ(game.page().rows.size(), Bindings::actions().size());
  EXPECT_NE(game.text("/Canvas/Help/Card/Lines").find("J L swing, I K boom"), std::string::npos);
}

TEST_F(ControlsPageTest, UnderAStickLayoutARowShowsTheStickThatWorksIt) {
  Session game(folder);
  openControls(game);
  struct Case {
    int layout;
    const char* boomDown;
    const char* dipperOut;
    const char* driveForward;
  };
  // Iso and Sae exchange the sticks for boom and dipper, and both move driving forward to the
  // right trigger. Keys comes last to show that leaving a stick layout brings the pad controls
  // back. The keyboard part stays the same throughout.
  for (const Case& c : {Case{ArmLayout::Iso, "right stick forward", "left stick forward", "right trigger"},
                        Case{ArmLayout::Sae, "left stick forward", "right stick forward", "right trigger"},
                        Case{ArmLayout::Keys, "D-pad down", "right shoulder", "left stick"}}) {
    game.page().setLayout(c.layout);
    EXPECT_EQ(game.text(kCard + "Row12/Text"), std::string("Boom down   K   ") + c.boomDown) << c.layout;
    EXPECT_EQ(game.text(kCard + "Row14/Text"), std::string("Dipper out   O   ") + c.dipperOut) << c.layout;
    EXPECT_EQ(game.text(kCard + "Row0/Text"), std::string("Drive forward   W   ") + c.driveForward) << c.layout;
  }
}

TEST_F(ControlsPageTest, AKeyInUseIsSwappedAndShownAndDefaultsRestoreTheKeys) {
  Session game(folder);
  openControls(game);
  // The click makes the row listen, and the next key pressed becomes its binding.
  game.click(kCard + "Row12");  // boom down, K
  game.press('j');              // swing left's key
  // The two actions trade keys: boom down takes J and swing left gets the K that this frees. So no
  // key works two actions and no action is left without one.
  EXPECT_EQ(game.text(kCard + "Row12/Text"), "Boom down   J   D-pad down");
  EXPECT_EQ(game.text(kCard + "Row9/Text"), "Swing left   K   D-pad left");
  EXPECT_EQ(game.text(kCard + "Status"), "J was on Swing left, which now has K");
  // The store already holds both halves of the swap, as lower-case character codes, although the
  // page is still open.
  EXPECT_EQ(PrefsStore::getInt("Bind.boom_down"), 'j');
  EXPECT_EQ(PrefsStore::getInt("Bind.swing_left"), 'k');
  EXPECT_NE(game.text("/Canvas/Help/Card/Lines").find("K L swing, I J boom"), std::string::npos);

  game.click(kCard + "Row2");
  // Escape ends the listening instead of being bound; -1 below means that no row is waiting.
  game.press(KeyCode::Escape);
  EXPECT_EQ(game.text(kCard + "Status"), "Nothing changed");
  EXPECT_EQ(game.page().listening, -1);

  game.click(kCard + "Defaults");
  EXPECT_EQ(game.text(kCard + "Row12/Text"), "Boom down   K   D-pad down");
  EXPECT_EQ(PrefsStore::getInt("Bind.boom_down"), 'k');
}

TEST_F(ControlsPageTest, AReboundKeyMovesTheBoomAfterARestartAndTheOldKeyDoesNothing) {
  {
    // The inner block ends this first run, closing its engine and store, before the second opens
    // the same folder.
    Session game(folder);
    openControls(game);
    game.click(kCard + "Row" + std::to_string(BoomDown));
    game.press('q');
    EXPECT_EQ(game.text(kCard + "Status"), "Boom down: Q");
  }
  Session game(folder);
  game.load("Game");
  game.frames(5);
  EXPECT_FLOAT_EQ(boomAfterHolding(game, 'k'), 0.0f) << "the old key";
  // Checked after the old key, which must have left the boom still; the 1 degree margin tells a
  // real movement from a tremor.
  EXPECT_LT(boomAfterHolding(game, 'q'), -1.0f) << "the new key lowers the boom";
}

TEST_F(ControlsPageTest, ABadStoredBindingFallsBackToItsDefaultWithOneLogLine) {
  {
    Session game(folder);
    // Written straight to the store, past the page's own checks, and read by the next run. 999 is
    // refused as a key, and J for boom up clashes with swing left, so both rows return to K and I.
    PrefsStore::setInt("Bind.boom_down", 999);
    PrefsStore::setInt("Bind.boom_up", 'j');  // swing left keeps J: a clash
  }
  Session game(folder);
  openControls(game);
  EXPECT_EQ(game.text(kCard + "Row12/Text"), "Boom down   K   D-pad down");
  EXPECT_EQ(game.text(kCard + "Row11/Text"), "Boom up   I   D-pad up");
  int lines = 0;
  // Each match adds one, so a second report of the same stored value would fail the test. The
  // clash on boom up is not counted here.
  for (const std::string& line : Log::drain()) lines += line.starts_with("bad stored binding Bind.boom_down 999");
  EXPECT_EQ(lines, 1);
}

}  // namespace

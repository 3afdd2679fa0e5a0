// Level activation, the vehicle's stored pose and the in-world level board.
#include <algorithm>
#include <cmath>
#include <vector>

#include "FlowGame.h"
#include "flow/LevelManager.h"
#include "flow/VerticalScrollSnap.h"
#include "flow/saveposition.h"
#include "platform/HudMarkerManager.h"
#include "platform/Image.h"
#include "platform/RectTransform.h"
#include "platform/WheelCollider.h"
#include "progress/Preferences.h"

namespace {

using Ads = std::vector<std::string>;

// Shared ground for the scene tests. Stored values have to be written before load(), since the
// scene reads them while it starts; a test that changes component fields loads the file itself and
// runs the first frame afterwards.
class Placement : public ::testing::Test {
 protected:
  // The "id" of 1 is what makes the start count as a later run. Without it the scene would take
  // the first-run path, overwrite this pose with its own and clear the completion flags.
  void storePose(Vec3 p, Vec3 r) {
    PrefsStore::setInt("id", 1);
    PrefsStore::setFloat("px", p.x);
    PrefsStore::setFloat("py", p.y);
    PrefsStore::setFloat("pz", p.z);
    PrefsStore::setFloat("rx", r.x);
    PrefsStore::setFloat("ry", r.y);
    PrefsStore::setFloat("rz", r.z);
  }
  void load() {
    game.loadFile("flow/game.json");
    game.frames(1);
  }
  saveposition& sp() { return game.component<saveposition>("/Vehicle"); }
  SceneObject& vehicle() { return game.object("/Vehicle"); }
  bool on(const std::string& path) { return game.object(path).activeSelf(); }
  bool hudDrawing() { return game.component<HudMarkerManager>("/Hud").drawing; }
  // Indices of the instruction and highlight entries that are on.
  std::vector<int> shownEntries(const char* list) {
    std::vector<int> shown;
    // The board has twelve entries, 0 to 11, one for each level. Returning every index that is on
    // lets a test catch a leftover entry as well as a missing one.
    for (int i = 0; i < 12; ++i)
      if (on(std::string("/Canvas/Board/List/") + list + std::to_string(i))) shown.push_back(i);
    return shown;
  }
  // The board's height tells its state: 0 when it is open and 2978 when it has slid away.
  float boardY() { return game.component<RectTransform>("/Canvas/Board").anchoredPosition.y; }

  FlowGame game;
};

// The angle of the turn from one rotation to the other.
float degreesBetween(Quat a, Quat b) {
  // Half the turn's angle has the dot product as its cosine: for a quarter turn the dot is about
  // 0.707, acos gives 45 degrees and doubling gives 90. The abs is needed because q and -q are the
  // same rotation, and the min because rounding can push the dot just above 1, where acos returns
  // NaN.
  return glm::degrees(2.0f * std::acos(std::min(1.0f, std::abs(glm::dot(a, b)))));
}

// Compares the components as plain numbers, also for Euler angles, so 0 and 360 would count as
// different although they are the same turn. Use degreesBetween where that can happen.
void expectNear(Vec3 actual, Vec3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f);
  EXPECT_NEAR(actual.y, expected.y, 1e-3f);
  EXPECT_NEAR(actual.z, expected.z, 1e-3f);
}

// ---------------------------------------------------------------- scene start

TEST_F(Placement, AFreshInstallKeepsTheScenePoseAndRecordsIt) {
  load();
  expectNear(vehicle().position(), {10, -7, 20});
  EXPECT_EQ(game.prefInt("id"), 1);
  EXPECT_FLOAT_EQ(game.prefFloat("px"), 10.0f);
  // The vehicle stands at -7 in the scene, yet the stored height is the fixed ground height of
  // -7.42; x and z are stored as they are.
  EXPECT_FLOAT_EQ(game.prefFloat("py"), -7.42f);
  EXPECT_FLOAT_EQ(game.prefFloat("pz"), 20.0f);
  EXPECT_NEAR(game.prefFloat("rx"), 0.0f, 1e-3f);
  EXPECT_NEAR(game.prefFloat("ry"), 45.0f, 1e-3f);
  EXPECT_NEAR(game.prefFloat("rz"), 0.0f, 1e-3f);
  EXPECT_EQ(game.prefInt("Level"), 0);
  for (int level = 1; level <= 10; ++level) EXPECT_EQ(game.prefInt("Level" + std::to_string(level)), 0) << level;
  // The first run writes completion flags for levels 1 to 10 and creates none for 11 and 12.
  EXPECT_FALSE(game.hasPref("Level11"));
  EXPECT_FALSE(game.hasPref("Level12"));
  EXPECT_FALSE(game.hasPref("key"));
  EXPECT_TRUE(game.component<Image>("/Canvas/Task1").enabled());
}

TEST_F(Placement, ALaterRunRestoresTheStoredPose) {
  storePose({-20, -7.42f, 33}, {0, 270, 0});
  load();
  expectNear(vehicle().position(), {-20, -7.42f, 33});
  expectNear(vehicle().eulerAngles(), {0, 270, 0});
  // These two results are the reverse of a first run, which leaves the Task1 image on and "key"
  // unwritten.
  EXPECT_FALSE(game.component<Image>("/Canvas/Task1").enabled());
  EXPECT_EQ(game.prefInt("key"), 1);
}

TEST_F(Placement, LevelSixStartsWhereLevelFiveWasLeftButStoresTheStartPose) {
  PrefsStore::setInt("level", 6);
  storePose({-20, -7.42f, 33}, {0, 270, 0});
  load();
  expectNear(vehicle().position(), {-20, -7.42f, 33});
  // The start at level 6 replaces the stored pose but leaves the vehicle where it was, so store
  // and scene disagree until movePosition() is called.
  EXPECT_FLOAT_EQ(game.prefFloat("px"), -85.8f);
  EXPECT_FLOAT_EQ(game.prefFloat("py"), -7.42f);
  EXPECT_FLOAT_EQ(game.prefFloat("pz"), -32.33f);
  EXPECT_FLOAT_EQ(game.prefFloat("ry"), 0.0f);

  sp().movePosition();
  expectNear(vehicle().position(), {-85.8f, -7.42f, -32.33f});
  // The heading is 90 although the stored "ry" is 0: movePosition() does not take the yaw from the
  // store.
  expectNear(vehicle().eulerAngles(), {0, 90, 0});
  // One drive step with steering 30 (x maxSteer 30) and no throttle; the next step rewrites it.
  EXPECT_EQ(game.component<WheelCollider>("/Vehicle/FrontWheel").steerAngle, 900.0f);
  EXPECT_EQ(game.component<WheelCollider>("/Vehicle/RearWheel").brakeTorque, 980.0f);
}

TEST_F(Placement, MovingToTheSavedSpotUsesOnlyPositionRollAndPitch) {
  // Height 99 and yaw 200 are far from the fixed -7.42 and 90 expected below, so using either
  // stored value would fail the test.
  storePose({5, 99, 6}, {10, 200, 20});
  load();
  sp().movePosition();
  expectNear(vehicle().position(), {5, -7.42f, 6});
  EXPECT_NEAR(vehicle().eulerAngles().y, 90.0f, 1e-3f);
}

TEST_F(Placement, StoringThePoseNeedsAStoredPoseAndAlwaysWritesTheGroundHeight) {
  load();
  vehicle().setPosition({1, 50, 2});
  sp().setposition();
  EXPECT_FLOAT_EQ(game.prefFloat("py"), -7.42f);
  EXPECT_FLOAT_EQ(game.prefFloat("pz"), 2.0f);
  // Emptying the store also removes "id", and setposition() must then write nothing, not even a
  // new "px".
  PrefsStore::deleteAll();
  sp().setposition();
  EXPECT_FALSE(game.hasPref("px"));
}

TEST_F(Placement, ClearingDataSetsTheBoardUpFromTheOldLevelThenStartsAfresh) {
  // Level 7 is marked complete before the load. The board can show "Already" only if it is set up
  // before the wipe, because afterwards both "level" and the flag's 1 are gone.
  PrefsStore::setInt("level", 7);
  PrefsStore::setInt("Level7", 1);
  storePose({-20, -7.42f, 33}, {0, 270, 0});
  game.loadJson(R"({ "name": "Game", "objects": [
    { "name": "Vehicle", "position": [3, 0, 4],
      "components": [{ "type": "saveposition", "cleardata": true, "select": "/Select", "alreadyselect": "/Already" }] },
    { "name": "Select", "active": false }, { "name": "Already", "active": false } ] })");
  // No frame has been run at this point: loading alone must have set up the board, cleared the
  // data and stored the scene's pose again.
  EXPECT_TRUE(game.object("/Already").activeSelf());
  EXPECT_FALSE(game.object("/Select").activeSelf());
  EXPECT_FALSE(game.hasPref("level"));
  EXPECT_EQ(game.prefInt("Level7"), 0);
  EXPECT_FLOAT_EQ(game.prefFloat("px"), 3.0f);
  expectNear(vehicle().position(), {3, 0, 4});
}

struct BoardEntryCase {
  int level;
  int entry;  // the instruction and highlight shown
};

class BoardEntries : public Placement, public ::testing::WithParamInterface<BoardEntryCase> {};

TEST_P(BoardEntries, ShowOnlyTheCurrentLevelsInstruction) {
  PrefsStore::setInt("level", GetParam().level);
  load();
  EXPECT_EQ(shownEntries("Instruction"), std::vector<int>{GetParam().entry});
  EXPECT_EQ(shownEntries("Highlight"), std::vector<int>{GetParam().entry});
}

// The board lists the levels in reverse, so the entry is 12 minus the level: 12 - 1 = 11, 12 - 6 =
// 6 and 12 - 12 = 0. The cases cover both ends and the middle.
INSTANTIATE_TEST_SUITE_P(Levels, BoardEntries,
                         ::testing::Values(BoardEntryCase{1, 11}, BoardEntryCase{6, 6}, BoardEntryCase{12, 0}));

// ---------------------------------------------------------------- level activation

TEST_F(Placement, TheStoredLevelsContentIsSwitchedOn) {
  PrefsStore::setInt("level", 9);
  load();
  EXPECT_TRUE(game.logged("level 9"));
  EXPECT_EQ(game.component<LevelManager>("/LevelManager").curLevel, 9);
  EXPECT_TRUE(on("/Levels/Level9"));
  // Checking both neighbours catches an index that is off by one in either direction.
  EXPECT_FALSE(on("/Levels/Level8") || on("/Levels/Level10"));
}

TEST_F(Placement, TestModeStartsTheTestLevelAndStoresIt) {
  PrefsStore::setInt("level", 2);
  game.loadFile("flow/game.json");
  LevelManager& levels = game.component<LevelManager>("/LevelManager");
  // The fields are set between loading and the first frame, because the level is chosen in that
  // frame. The stored level 2 must lose to 4 and be overwritten by it.
  levels.testLevel = true;
  levels.testLevelNum = 4;
  game.frames(1);
  EXPECT_TRUE(on("/Levels/Level4"));
  EXPECT_FALSE(on("/Levels/Level2"));
  EXPECT_EQ(Preferences::Instance().Level(), 4);
}

struct AngleCase {
  const char* control;
  Vec3 euler;  // the local Euler angles it sets
};

class SceneAngles : public Placement, public ::testing::WithParamInterface<AngleCase> {};

TEST_P(SceneAngles, SetTheObjectsLocalAnglesFromASceneControl) {
  const AngleCase c = GetParam();
  game.loadFile("flow/angles.json");
  game.frames(1);
  SceneObject& gate = game.object("/Post/Gate");
  game.click(std::string("/Controls/") + c.control);
  EXPECT_LT(degreesBetween(gate.localRotation(), Math::fromEuler(c.euler)), 0.01f);
  EXPECT_GT(degreesBetween(gate.rotation(), Math::fromEuler(c.euler)), 1.0f) << "local, under the turned post";
  // The control without an object must log its line and leave the gate alone, so the rotation is
  // kept here and compared exactly after the click.
  const Quat set = gate.localRotation();
  game.click("/Controls/Nothing");
  EXPECT_TRUE(game.logged("LevelManager: angleRight's object is not set on /LevelManager"));
  EXPECT_EQ(gate.localRotation(), set);
}

INSTANTIATE_TEST_SUITE_P(Controls, SceneAngles,
                         ::testing::Values(AngleCase{"Zero", {180.0f, 0.0f, 0.0f}},
                                           AngleCase{"Right", {180.0f, -90.0f, 0.0f}}));

// ---------------------------------------------------------------- damaged stores and short lists

TEST_F(Placement, AStoredLevelOutsideTheGameStartsLevelOneWithOneLine) {
  static int damaged = 40;  // the progress record reports each bad value once per process
  // The increment gives a repeated run in the same process a new bad value, 40 and then 41; with
  // the same value again the expected line would not appear.
  PrefsStore::setInt("level", damaged++);
  load();
  EXPECT_TRUE(on("/Levels/Level1"));
  EXPECT_EQ(shownEntries("Instruction"), std::vector<int>{11});
  int lines = 0;
  // Counts the lines instead of looking for one, since the level content and the board both depend
  // on the level and the bad value must still be reported once.
  for (const std::string& l : game.log()) lines += l.find("is not a level 1 to 12") != std::string::npos;
  EXPECT_EQ(lines, 1);
}

TEST_F(Placement, ATestLevelOutsideTheGameIsLevelOne) {
  game.loadFile("flow/game.json");
  LevelManager& levels = game.component<LevelManager>("/LevelManager");
  levels.testLevel = true;
  levels.testLevelNum = 0;
  game.frames(1);
  EXPECT_TRUE(on("/Levels/Level1"));
  EXPECT_EQ(PrefsStore::getInt("level"), 1);
  EXPECT_TRUE(game.logged("LevelManager: testLevelNum of 0 on /LevelManager is not a level 1 to 12: using 1"));
}

TEST_F(Placement, ListsShorterThanTheLevelAreLoggedNotIndexed) {
  // Level 7 needs entry 7 - 1 = 6 of Levels but entry 12 - 7 = 5 of Instruction, which is why the
  // two messages name different entries.
  PrefsStore::setInt("level", 7);
  game.loadJson(R"({ "name": "Game", "objects": [
    { "name": "LevelManager", "components": [{ "type": "LevelManager", "Levels": ["/L1", "/L2"] }] },
    { "name": "L1", "active": false }, { "name": "L2", "active": false },
    { "name": "Board", "components": [{ "type": "VerticalScrollSnap", "Instruction": ["/I0"], "highlighted": [] }] },
    { "name": "I0" },
    { "name": "Vehicle", "components": [{ "type": "saveposition", "VS": "/Board" }] } ] })");
  game.frames(2);
  EXPECT_FALSE(game.object("/L1").activeSelf() || game.object("/L2").activeSelf());
  // I0 starts active, so the entries that do exist are still switched off when the wanted one is
  // missing.
  EXPECT_FALSE(game.object("/I0").activeSelf());
  EXPECT_TRUE(game.logged("LevelManager: Levels has 2 entries on /LevelManager: entry 6 is missing"));
  EXPECT_TRUE(game.logged("saveposition: VS.Instruction has 1 entries on /Vehicle: entry 5 is missing"));
  EXPECT_TRUE(game.logged("saveposition: VS.highlighted has 0 entries on /Vehicle: entry 0 is missing"));
}

// ---------------------------------------------------------------- the level board

TEST_F(Placement, TheBoardSlidesInWithTheCurrentLevelAndHidesTheMarkers) {
  PrefsStore::setInt("level", 3);
  PrefsStore::setInt("Level3", 1);
  storePose({0, 0, 0}, {0, 0, 0});  // a first run would clear the completion flags
  load();
  game.seconds(2.1);
  // Switched on by hand so that opening the board has a stray entry to clear; just 12 - 3 = 9 may
  // remain.
  game.object("/Canvas/Board/List/Instruction0").setActive(true);
  game.clearLog();
  sp().bringlevelselection();
  EXPECT_EQ(game.ads(), (Ads{"ShowBanner", "ShowYS"}));
  EXPECT_FALSE(hudDrawing());
  EXPECT_TRUE(on("/Canvas/Board/Already"));
  EXPECT_FALSE(on("/Canvas/Board/Select"));
  EXPECT_EQ(shownEntries("Instruction"), std::vector<int>{9});
  game.seconds(0.06);
  // After 0.06 s four tenths of the way is left, about 1191 of 2978, which fits a steady slide of
  // 0.1 s. By 0.12 s the board must rest exactly at 0.
  EXPECT_NEAR(boardY(), 2978.0f * 0.4f, 30.0f);
  game.seconds(0.06);
  EXPECT_EQ(boardY(), 0.0f);
}

struct BoardCloseCase {
  bool keyStored;
  bool markersAfter;
};

class BoardClose : public Placement, public ::testing::WithParamInterface<BoardCloseCase> {};

TEST_P(BoardClose, SwitchesTheMarkersOnOnlyAfterAnEarlierStartOrHelp) {
  load();  // a first run: "key" is not written
  if (GetParam().keyStored) sp().visithelpsetting();
  sp().bringlevelselection();
  // Lets the slide-in finish before the board is closed, so that the way back starts from 0.
  game.seconds(0.2);
  game.clearLog();
  sp().LevelBack();
  // The order matters in this comparison: closing shows the two ads in the reverse order of
  // opening.
  EXPECT_EQ(game.ads(), (Ads{"ShowYS", "ShowBanner"}));
  game.seconds(0.12);
  EXPECT_EQ(boardY(), 2978.0f);
  // Opening the board switched the markers off, so without "key" they simply stay off after it
  // closes.
  EXPECT_EQ(hudDrawing(), GetParam().markersAfter);
}

INSTANTIATE_TEST_SUITE_P(Key, BoardClose, ::testing::Values(BoardCloseCase{false, false}, BoardCloseCase{true, true}));

TEST_F(Placement, ChoosingALevelOnTheBoardHasNoLock) {
  PrefsStore::setInt("Level7", 1);
  storePose({0, 0, 0}, {0, 0, 0});
  load();
  VerticalScrollSnap& board = game.component<VerticalScrollSnap>("/Canvas/Board/List");
  board.levelnumber(7);
  EXPECT_TRUE(on("/Canvas/Board/Already"));
  EXPECT_FALSE(on("/Canvas/Board/Select"));
  EXPECT_EQ(Preferences::Instance().Level(), 7);
  // Choosing level 7 changes the current level and leaves the unlocked level at 1.
  EXPECT_EQ(Preferences::Instance().LevelUnlock(), 1);
  board.levelnumber(8);
  EXPECT_TRUE(on("/Canvas/Board/Select"));
  // 13 lies past the last level, and the choice falls back to level 1.
  board.levelnumber(13);
  EXPECT_EQ(Preferences::Instance().Level(), 1);
}

TEST_F(Placement, PlayingTheChosenLevelGoesThroughTheLoadingScreen) {
  load();
  game.clearLog();
  game.component<VerticalScrollSnap>("/Canvas/Board/List").levelplay();
  EXPECT_EQ(game.ads(), (Ads{"ShowYS", "ShowBanner"}));
  // "Level" is a different key from "level": a first run stores 0 in it, and levelplay() turns
  // that into 1.
  EXPECT_EQ(game.prefInt("Level"), 1);
  // The scene change is checked after one more frame, not straight after the call.
  game.frames(1);
  EXPECT_EQ(game.scene(), "LoadingScene");
}

TEST_F(Placement, RemovingTheInstructionsSwitchesEveryEntryOff) {
  load();
  // A fresh load leaves entry 11 on in both lists, so the empty results show a real change.
  game.component<VerticalScrollSnap>("/Canvas/Board/List").removeinstruction();
  EXPECT_TRUE(shownEntries("Instruction").empty());
  EXPECT_TRUE(shownEntries("Highlight").empty());
}

}  // namespace

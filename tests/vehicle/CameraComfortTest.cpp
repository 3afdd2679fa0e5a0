// The orbit camera for a desktop player: the stored look speed (what a drag of the mouse turns,
// the settings row that changes it, a bad stored value) and the mouse wheel's bounded zoom.
#include <nlohmann/json.hpp>

#include "VehicleTestSupport.h"
#include "engine/driver/Driver.h"
#include "engine/ui/UiSystem.h"
#include "frontend/CameraSpeedSetting.h"
#include "frontend/FrontendComponents.h"
#include "platform/PrefsStore.h"
#include "platform/SceneObject.h"
#include "platform/Text.h"
#include "vehicle/CameraOrbitEx.h"

using namespace vehicle_test;

namespace {

// Runs the orbit camera inside a small game with a UI module and a driver attached, and checks how
// far it turns and zooms. Look input arrives either as pointer events on the UI or as a "Mouse X"
// axis value, and the result is read back from the camera's yaw. Zoom input and bad stored speeds
// arrive as JSON lines through the driver. Speeds are stored before the scene is loaded, and the
// cases that loop over stored values empty the store after each round. The driver lines further
// down spell this key out again, so the two must change together.
constexpr char kKey[] = "CameraSensitivity";

class Comfort : public ::testing::Test {
 protected:
  void SetUp() override { game.engine().addModule(&ui); }
  // The engine was handed a pointer to ui, and members are destroyed in reverse order, so ui goes
  // before game. Removing the module here keeps the engine from holding a pointer to a dead
  // object.
  void TearDown() override { game.engine().removeModule(&ui); }
  void load() {
    game.loadFile("vehicle/camera.json");
    game.frames(1);
  }
  CameraOrbitEx& orbit() { return game.component<CameraOrbitEx>("/Camera"); }
  // Drags the mouse across open ground, a pixel a frame, and answers the yaw it turned.
  float yawForDrag(int pixels) {
    const float before = orbit().x;
    ui.pointer({0, PointerPhase::Down, {400, 360}});
    game.frames(1);
    for (int i = 1; i <= pixels; ++i) {
      ui.pointer({0, PointerPhase::Drag, {400.0f + i, 360}});
      game.frames(1);
    }
    ui.pointer({0, PointerPhase::Up, {400.0f + pixels, 360}});
    game.frames(1);
    return orbit().x - before;
  }
  nlohmann::json send(const std::string& line) { return nlohmann::json::parse(driver.handle(line)); }
  int logLines(const std::string& start) {
    int n = 0;
    // Searching backwards from position 0 can match only at position 0, so this counts lines that
    // begin with the text, not lines that merely contain it.
    for (const std::string& line : game.log()) n += line.rfind(start, 0) == 0;
    return n;
  }

  TestGame game{{registerVehicleComponents, registerFrontendComponents}};
  UiSystem ui;
  Driver driver{game.engine()};
};

TEST_F(Comfort, ADragTurnsTheStoredShareOfTheFullLookSpeed) {
  // The fixture's yaw sensitivity is 100: a reference pixel is 0.1 look units, 0.2 degrees at full speed.
  struct Case {
    const char* name;
    float stored;  // < 0: nothing stored
    float degreesPer100Pixels;
  };
  // The expected turn is 100 pixels x 0.2 degrees x the stored share: 0.5 gives 10 degrees, and
  // the default of 0.33 gives 6.6.
  for (const Case c : {Case{"default is a third", -1, 6.6f}, Case{"full speed", 1.0f, 20.0f}, Case{"half", 0.5f, 10.0f},
                       Case{"slowest", 0.1f, 2.0f}}) {
    SCOPED_TRACE(c.name);
    if (c.stored >= 0) PrefsStore::setFloat(kKey, c.stored);
    load();
    EXPECT_NEAR(yawForDrag(100), c.degreesPer100Pixels, 1e-3f);
    // Without this the next round would start with this round's speed.
    PrefsStore::deleteAll();
  }
}

TEST_F(Comfort, TheSettingsRowStepsTheSpeedAndTheCameraTakesItAtOnce) {
  // This scene gives the camera no look speeds of its own, so the yaw speed is the component's 250
  // and not the 100 of camera.json.
  game.loadJson(R"({ "name": "Speed", "objects": [
    { "name": "Car", "position": [0, 0, 0] },
    { "name": "Camera", "components": [ { "type": "Camera" }, { "type": "CameraOrbitEx", "target_Car": "/Car" } ] },
    { "name": "Row", "components": [ { "type": "Text" }, { "type": "CameraSpeedSetting", "label": "/Row" } ] } ] })");
  game.frames(1);
  Text& label = game.component<Text>("/Row");
  CameraSpeedSetting& row = game.component<CameraSpeedSetting>("/Row");
  EXPECT_EQ(label.text, "33%");
  row.faster();
  // The step goes to the next full tenth and does not add ten points: 33% becomes 40%, not 43%.
  EXPECT_EQ(label.text, "40%");
  EXPECT_FLOAT_EQ(PrefsStore::getFloat(kKey), 0.4f);
  const float before = orbit().x;
  game.axis("Mouse X", 1.0f);
  game.frames(1);
  game.axis("Mouse X", std::nullopt);
  // One frame at full axis turns 250 x 0.02 x 0.4 = 2 degrees. At the old 0.33 it would be 1.65,
  // so the check shows that no reload is needed.
  EXPECT_NEAR(orbit().x - before, 250 * 0.02f * 0.4f, 1e-4f) << "the next frame turns at the new speed";
  // Six steps lead from 40% to 100% and nine from there to 10%. The surplus presses check that the
  // row stops at its ends and does not wrap.
  for (int i = 0; i < 12; ++i) row.faster();
  EXPECT_EQ(label.text, "100%");
  for (int i = 0; i < 12; ++i) row.slower();
  EXPECT_EQ(label.text, "10%");
  EXPECT_FLOAT_EQ(PrefsStore::getFloat(kKey), 0.1f);
}

TEST_F(Comfort, ABadStoredSpeedFallsBackToTheDefaultWithOneLogLine) {
  struct Case {
    const char* name;
    const char* store;  // a driver line
  };
  // The last case holds a value that would be in range as a float, but it is stored as an int and
  // is refused all the same.
  for (const Case c : {Case{"too fast", R"({"cmd":"prefs_set","key":"CameraSensitivity","float":7})"},
                       Case{"zero", R"({"cmd":"prefs_set","key":"CameraSensitivity","float":0})"},
                       Case{"negative", R"({"cmd":"prefs_set","key":"CameraSensitivity","float":-1})"},
                       Case{"an int", R"({"cmd":"prefs_set","key":"CameraSensitivity","int":1})"}}) {
    SCOPED_TRACE(c.name);
    // Drops the previous round's lines, so that the count below covers this round alone.
    game.clearLog();
    // The driver accepts the value as it is; the refusal comes from the camera's side once the
    // scene runs.
    ASSERT_EQ(send(c.store)["ok"], true);
    load();
    game.axis("Mouse X", 1.0f);
    game.frames(10);
    game.axis("Mouse X", std::nullopt);
    // Ten frames of 100 x 0.02 x 0.33 = 0.66 degrees make 6.6, the turn of the default speed.
    EXPECT_NEAR(orbit().x, 10 * 100 * 0.02f * 0.33f, 1e-3f);
    // Eleven frames have run since the load, so one line means the complaint is not repeated per
    // frame.
    EXPECT_EQ(logLines("CameraSensitivity: stored value"), 1);
    PrefsStore::deleteAll();
  }
}

TEST_F(Comfort, TheWheelZoomsSmoothlyBetweenItsLimits) {
  load();
  ASSERT_EQ(send(R"({"cmd":"wheel","delta":-1})")["ok"], true);  // a notch towards the player: out
  float last = orbit().distance;
  for (int i = 0; i < 50; ++i) {
    game.frames(1);
    EXPECT_GE(orbit().distance, last);
    // One notch is worth a whole unit, so a zoom applied in a single frame would break this bound.
    EXPECT_LT(orbit().distance - last, 0.25f) << "no jump";
    last = orbit().distance;
  }
  EXPECT_NEAR(orbit().distance, 7.0f, 1e-3f);
  // A delta of 100 is still accepted while 101 is refused below. The zoom it asks for lies far
  // past the near limit, so the distance must end exactly on it.
  send(R"({"cmd":"wheel","delta":100})");
  game.seconds(2.0);
  EXPECT_FLOAT_EQ(orbit().distance, orbit().minDistance);
  for (int i = 0; i < 10; ++i) send(R"({"cmd":"wheel","delta":-100})");
  game.seconds(2.0);
  EXPECT_FLOAT_EQ(orbit().distance, orbit().maxDistance);

  for (const char* bad : {R"({"cmd":"wheel","delta":101})", R"({"cmd":"wheel","delta":-1e300})",
                          R"({"cmd":"wheel","delta":"in"})", R"({"cmd":"wheel"})", R"({"cmd":"wheel","delta":null})"}) {
    const nlohmann::json answer = send(bad);
    EXPECT_EQ(answer["ok"], false) << bad;
    EXPECT_TRUE(answer.contains("error")) << bad;
  }
  game.seconds(1.0);
  EXPECT_FLOAT_EQ(orbit().distance, orbit().maxDistance) << "a refused wheel moves nothing";
}

}  // namespace

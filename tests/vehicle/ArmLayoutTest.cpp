// The twin-stick arm layouts: which joint each stick moves, at what speed for half and full
// deflection through each response curve, that the arm stops as the stick centres, the mode
// toggle, and the driver's pad commands. Played on the rear rig fixture (50 degrees/s joints).
#include <nlohmann/json.hpp>

#include "VehicleTestSupport.h"
#include "engine/driver/Driver.h"
#include "engine/input/InputState.h"
#include "platform/AudioSource.h"
#include "platform/PrefsStore.h"
#include "platform/Text.h"
#include "vehicle/ArmLayout.h"
#include "vehicle/PadModeIndicator.h"
#include "vehicle/RearArron.h"

using namespace vehicle_test;
using json = nlohmann::json;

namespace {

// At 50 degrees per second one frame of this length moves a joint by 1 degree.
constexpr float Dt = 0.02f;
constexpr float FullSpeed = 50.0f;  // every joint of the fixture, degrees per second

// Common ground for the stick tests. A test calls start() first, because the rig exists only once
// the scene is loaded, then sets sticks and buttons through the driver's JSON commands and steps
// the game. Setting an input runs no frame by itself; it takes effect in the frames that follow.
class ArmSticks : public ::testing::Test {
 protected:
  // The preferences are written before the scene loads, so the rig comes up with them. They go
  // straight to the store rather than through ArmLayout::save, which lets a test plant a number
  // that is no layout at all.
  void start(int layout, int curve = ArmLayout::Linear) {
    PrefsStore::setInt("ArmLayout", layout);
    PrefsStore::setInt("StickCurve", curve);
    game.loadFile("vehicle/rear_rig.json");
    game.frames(1);
  }
  json ask(const json& command) { return json::parse(driver.handle(command.dump())); }
  void stick(const char* axis, float value) {
    // A failed ASSERT leaves only this helper, not the calling test, which goes on with the stick
    // unset.
    ASSERT_TRUE(ask({{"cmd", "axis"}, {"name", axis}, {"value", value}})["ok"].get<bool>());
  }
  // The press and the release each get a frame of their own. Without the second frame two calls in
  // a row could look like one long press, and the second toggle would be lost.
  void pressToggle() {
    ask({{"cmd", "pad"}, {"button", "y"}, {"down", true}});
    game.frames(1, Dt);
    ask({{"cmd", "pad"}, {"button", "y"}, {"down", false}});
    game.frames(1, Dt);
  }
  RearArron& rig() { return game.component<RearArron>("/Backhoe"); }
  // The driven angles of joints 1 ... 4 (swing, boom, dipper, bucket): x, x, y, z.
  std::array<float, 4> angles() {
    // The order has to match the values of ArmLayout::Joint, because tests index this array with
    // them. Each joint is driven about a different component of its stored rotation.
    return {rig().myRotation_Arrow1.x, rig().myRotation_Arrow2.x, rig().myRotation_Arrow3.y, rig().myRotation_Arrow4.z};
  }
  // Degrees each joint moved per second over ten frames.
  std::array<float, 4> ratesOverTenFrames() {
    const auto before = angles();
    game.frames(10, Dt);
    const auto after = angles();
    std::array<float, 4> rates{};
    // Ten frames last 0.2 s, so a joint at full speed moves 10 degrees and gives 10 / 0.2 = 50.
    // The figure is right only if the joint meets no limit on the way.
    for (size_t j = 0; j < 4; ++j) rates[j] = (after[j] - before[j]) / (10 * Dt);
    return rates;
  }

  // Has to be declared before driver, which is built from this game's engine.
  TestGame game{{registerVehicleComponents}};
  Driver driver{game.engine()};
};

// One stick movement and the joint it must drive. Forward on a stick's y axis is -1, and direction
// is the sign of the change in the joint's angle, not of the stick: the left stick at -1 swings
// with +1.
struct StickCase {
  const char* description;
  int layout;
  const char* axis;
  float value;
  int joint;        // ArmLayout::Joint that must move, the others stay
  float direction;  // +1 the joint's forward
};

// GoogleTest finds this overload by argument type and prints the description in failure messages
// instead of the raw bytes of the struct.
void PrintTo(const StickCase& c, std::ostream* os) { *os << c.description; }

// Joints start mid-range where both directions are free: swing 20, boom 30, dipper 45, bucket 45.
const StickCase kStickCases[] = {
    {"ISO left stick left swings left", ArmLayout::Iso, "pad.leftx", -1, ArmLayout::Swing, +1},
    {"ISO left stick right swings right", ArmLayout::Iso, "pad.leftx", 1, ArmLayout::Swing, -1},
    {"ISO left stick forward moves the dipper out", ArmLayout::Iso, "pad.lefty", -1, ArmLayout::Dipper, +1},
    {"ISO left stick back moves the dipper in", ArmLayout::Iso, "pad.lefty", 1, ArmLayout::Dipper, -1},
    {"ISO right stick forward lowers the boom", ArmLayout::Iso, "pad.righty", -1, ArmLayout::Boom, -1},
    {"ISO right stick back raises the boom", ArmLayout::Iso, "pad.righty", 1, ArmLayout::Boom, +1},
    {"ISO right stick left curls the bucket", ArmLayout::Iso, "pad.rightx", -1, ArmLayout::Bucket, -1},
    {"ISO right stick right dumps the bucket", ArmLayout::Iso, "pad.rightx", 1, ArmLayout::Bucket, +1},
    {"SAE left stick forward lowers the boom", ArmLayout::Sae, "pad.lefty", -1, ArmLayout::Boom, -1},
    {"SAE left stick back raises the boom", ArmLayout::Sae, "pad.lefty", 1, ArmLayout::Boom, +1},
    {"SAE right stick forward moves the dipper out", ArmLayout::Sae, "pad.righty", -1, ArmLayout::Dipper, +1},
    {"SAE right stick back moves the dipper in", ArmLayout::Sae, "pad.righty", 1, ArmLayout::Dipper, -1},
    {"SAE left stick left swings left", ArmLayout::Sae, "pad.leftx", -1, ArmLayout::Swing, +1},
    {"SAE right stick right dumps the bucket", ArmLayout::Sae, "pad.rightx", 1, ArmLayout::Bucket, +1},
};

class StickMovesOneJoint : public ArmSticks, public ::testing::WithParamInterface<StickCase> {};

TEST_P(StickMovesOneJoint, AtItsSpeedForFullAndHalfDeflectionAndStopsWhenCentred) {
  const StickCase& c = GetParam();
  start(c.layout);
  // Set after start(), since loading the scene creates the rig. A case moves its joint about 14
  // degrees in all, 10 at full and 4.1 at half deflection, which these starting angles leave room
  // for.
  rig().myRotation_Arrow1.x = 20;
  rig().myRotation_Arrow2.x = 30;
  rig().myRotation_Arrow3.y = 45;
  rig().myRotation_Arrow4.z = 45;
  pressToggle();
  ASSERT_TRUE(rig().digging);

  stick(c.axis, c.value);
  auto rates = ratesOverTenFrames();
  // The other three joints must stay still, so a stick axis that also feeds a second joint fails
  // here.
  for (int j = 0; j < 4; ++j) EXPECT_NEAR(rates[j], j == c.joint ? c.direction * FullSpeed : 0.0f, 1e-2f) << j;
  // The rig's sound runs at pitch 1.14 while a joint moves and goes back to 1 at rest.
  EXPECT_FLOAT_EQ(rig().audioF->pitch, 1.14f);

  // Half deflection past the dead zone of 0.15: (0.5 - 0.15) / 0.85 of the speed.
  stick(c.axis, c.value / 2);
  rates = ratesOverTenFrames();
  // 0.35 / 0.85 is 0.412, so the joint should move at about 20.6 degrees per second.
  EXPECT_NEAR(rates[c.joint], c.direction * FullSpeed * 0.35f / 0.85f, 1e-2f);

  stick(c.axis, 0);
  // One frame lets the rig take in the centred stick before the angles are sampled. From then on
  // they are compared exactly, as a resting arm must not drift at all.
  game.frames(1, Dt);
  const auto centred = angles();
  game.frames(10, Dt);
  EXPECT_EQ(angles(), centred);
  EXPECT_FLOAT_EQ(rig().audioF->pitch, 1.0f);
}

// Test names may hold only letters, digits and underscores, so the description goes through
// caseName.
INSTANTIATE_TEST_SUITE_P(Layouts, StickMovesOneJoint, ::testing::ValuesIn(kStickCases),
                         [](const auto& test) { return caseName(test.param.description); });

// With t as the share of the way past the dead zone, t = (|deflection| - 0.15) / 0.85, the linear
// curve gives t and the expected smooth values fit 3t² - 2t³. For 0.3625, t is 0.25 and the smooth
// share is 0.1875 - 0.03125 = 0.15625. At 0.575 both curves give 0.5, and the sign of the
// deflection is kept.
TEST(ArmLayoutResponse, DeadZoneLinearAndSmoothCurves) {
  struct Case {
    float deflection;
    int curve;
    float share;
  } cases[] = {
      {0.0f, ArmLayout::Linear, 0.0f},   {0.15f, ArmLayout::Linear, 0.0f},       {-0.1f, ArmLayout::Smooth, 0.0f},
      {1.0f, ArmLayout::Linear, 1.0f},   {-1.0f, ArmLayout::Smooth, -1.0f},      {0.575f, ArmLayout::Linear, 0.5f},
      {0.575f, ArmLayout::Smooth, 0.5f}, {0.3625f, ArmLayout::Smooth, 0.15625f}, {-0.3625f, ArmLayout::Linear, -0.25f}};
  for (const Case& c : cases)
    EXPECT_NEAR(ArmLayout::response(c.deflection, c.curve), c.share, 1e-5f) << c.deflection << " curve " << c.curve;
}

TEST_F(ArmSticks, TheSmoothCurveIsSlowerAtHalfDeflectionAndEqualAtFull) {
  start(ArmLayout::Iso, ArmLayout::Smooth);
  // Starts low because the dipper only moves forward here, by about 1.6 degrees and then 10 more.
  rig().myRotation_Arrow3.y = 10;
  pressToggle();
  stick("pad.lefty", -0.3625f);  // a quarter of the way past the dead zone
  EXPECT_NEAR(ratesOverTenFrames()[ArmLayout::Dipper], FullSpeed * 0.15625f, 1e-2f);
  stick("pad.lefty", -1.0f);
  EXPECT_NEAR(ratesOverTenFrames()[ArmLayout::Dipper], FullSpeed, 1e-2f);
}

TEST_F(ArmSticks, DrivingModeAndTheKeysLayoutLeaveTheArmAlone) {
  start(ArmLayout::Iso);
  stick("pad.lefty", -1.0f);
  const auto before = angles();
  game.frames(10, Dt);
  EXPECT_EQ(angles(), before) << "driving mode";
  // The stick is centred before the toggles, so passing through digging mode moves nothing and the
  // angles in before stay valid for the last check.
  stick("pad.lefty", 0.0f);
  pressToggle();
  EXPECT_TRUE(rig().digging);
  pressToggle();
  EXPECT_FALSE(rig().digging);

  ArmLayout::save(ArmLayout::Keys, ArmLayout::Linear);
  // Set directly, so that the arm is in digging mode and only the Keys layout can keep it still.
  rig().digging = true;
  stick("pad.lefty", -1.0f);
  game.frames(10, Dt);
  EXPECT_EQ(angles(), before) << "keys layout";
  EXPECT_EQ(PrefsStore::getInt("ArmLayout"), 0);
}

TEST_F(ArmSticks, ABadStoredLayoutFallsBackToKeysWithOneLogLine) {
  // The store takes any integer, so it is ArmLayout that has to catch a number outside its layouts
  // when it reads the value.
  start(7);
  EXPECT_EQ(ArmLayout::layout(), ArmLayout::Keys);
  EXPECT_TRUE(game.logged("bad stored ArmLayout 7, using 0"));
}

TEST_F(ArmSticks, TheDriverRefusesBadPadInput) {
  start(ArmLayout::Iso);
  // Covers sticks beyond -1 to 1, a trigger below 0, a number too large for a float, wrong JSON
  // types and unknown names. The button state must be a real boolean: 1 is refused.
  const json bad[] = {
      {{"cmd", "axis"}, {"name", "pad.leftx"}, {"value", 1.5}},
      {{"cmd", "axis"}, {"name", "pad.righty"}, {"value", -1.01}},
      {{"cmd", "axis"}, {"name", "pad.lefttrigger"}, {"value", -0.2}},
      {{"cmd", "axis"}, {"name", "pad.leftx"}, {"value", 1e300}},
      {{"cmd", "axis"}, {"name", "pad.leftx"}, {"value", "x"}},
      {{"cmd", "axis"}, {"name", "pad.nothing"}, {"value", 0}},
      {{"cmd", "pad"}, {"button", "z"}, {"down", true}},
      {{"cmd", "pad"}, {"button", "a"}, {"down", 1}},
      {{"cmd", "pad"}, {"button", 3}, {"down", true}},
  };
  for (const json& command : bad) {
    const json answer = ask(command);
    EXPECT_FALSE(answer["ok"].get<bool>()) << command.dump();
    EXPECT_TRUE(answer.contains("error")) << command.dump();
  }
  // NaN cannot be written in JSON; the range check refuses it all the same.
  EXPECT_FALSE(InputState::padAxisInRange("pad.leftx", std::nanf("")));
  EXPECT_TRUE(ask({{"cmd", "axis"}, {"name", "pad.righttrigger"}, {"value", 1}})["ok"].get<bool>());
  EXPECT_TRUE(ask({{"cmd", "pad"}, {"button", "dpleft"}, {"down", true}})["ok"].get<bool>());
  // The accepted commands show up in throttle and steering after a frame: the right trigger at 1
  // is full throttle, the left pad direction steers at -1.
  game.frames(1);
  EXPECT_FLOAT_EQ(ArmLayout::throttle(), 1.0f);
  EXPECT_FLOAT_EQ(ArmLayout::steering(), -1.0f);
}

TEST_F(ArmSticks, RumblePulsesAreRecordedForTheDriver) {
  start(ArmLayout::Iso);
  game.engine().input().rumble(0.6f, 0.15f);
  // Without a button the pad command changes nothing here and is used to read back the recorded
  // pulses.
  const json answer = ask({{"cmd", "pad"}});
  ASSERT_EQ(answer["rumbles"].size(), 1u);
  EXPECT_FLOAT_EQ(answer["rumbles"][0]["strength"].get<float>(), 0.6f);
}

}  // namespace

namespace {

TEST(PadModeIndicatorTest, ShowsTheSticksModeUnderATwinStickLayoutAndNothingUnderKeys) {
  TestGame game{{registerVehicleComponents}};
  PrefsStore::setInt("ArmLayout", ArmLayout::Sae);
  // The indicator finds its rig and its label by path; the label is the Text on the indicator's
  // own object.
  game.loadJson(R"({ "name": "Indicator", "objects": [
    { "name": "Rig", "components": [ { "type": "RearArron" } ] },
    { "name": "Mode", "components": [ { "type": "Text" },
                                      { "type": "PadModeIndicator", "rig": "/Rig", "label": "/Mode" } ] } ] })");
  game.frames(1);
  Text& mode = game.component<Text>("/Mode");
  EXPECT_EQ(mode.text, PadModeIndicator::Driving);
  game.engine().input().setPadButton("y", true);
  game.frames(1);
  // The label must not lag a frame behind the rig, so the mode has to be toggled before the
  // indicator writes its text.
  EXPECT_EQ(mode.text, PadModeIndicator::Digging) << "in the frame of the press";
  ArmLayout::save(ArmLayout::Keys, ArmLayout::Linear);
  game.frames(1);
  // The rig was not toggled back; the change of layout alone has to empty the label.
  EXPECT_EQ(mode.text, "");
}

}  // namespace

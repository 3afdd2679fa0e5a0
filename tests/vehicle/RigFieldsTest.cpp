// The rigs keep their parts in tables of joint records, but the scene files and the driver
// still name every value flat, as the scenes in data/ and saved scenes do.
#include <nlohmann/json.hpp>

#include "VehicleTestSupport.h"
#include "engine/driver/Driver.h"
#include "platform/SceneObject.h"
#include "vehicle/FrontBucket.h"
#include "vehicle/FrontLift.h"
#include "vehicle/RearArron.h"

using namespace vehicle_test;
using nlohmann::json;

namespace {

// Every test goes through the driver's text protocol: ask() sends a command as JSON text and
// parses the reply, so fields are found by name as a client would find them, not as C++ members.
// The driver is built on game's engine, so game has to be declared before it.
class RigFields : public ::testing::Test {
 protected:
  json ask(const json& command) { return json::parse(driver.handle(command.dump())); }
  // A reply without "value" gives null here instead of throwing, so a wrong field name shows up as
  // a failed comparison.
  json get(const char* object, const char* component, const char* field) {
    return ask({{"cmd", "get"}, {"object", object}, {"component", component}, {"field", field}})["value"];
  }
  // A reply that lacks "ok" counts as a refusal.
  bool set(const char* object, const char* component, const char* field, const json& value) {
    return ask({{"cmd", "set"}, {"object", object}, {"component", component}, {"field", field}, {"value", value}})
        .value("ok", false);
  }

  TestGame game{{registerVehicleComponents}};
  Driver driver{game.engine()};
};

struct ReadCase {
  const char* object;
  const char* component;
  const char* field;
  // References to objects are written as scene paths and vectors as arrays of three numbers.
  json value;  // as the fixture sets it (or start reads it back)
};

TEST_F(RigFields, TheDriverReadsEveryPartUnderItsSceneName) {
  game.loadFile("vehicle/rear_rig.json");
  game.frames(1);
  const ReadCase cases[] = {
      {"/Backhoe", "RearArron", "targetB_R", "/Backhoe/LegR"},
      {"/Backhoe", "RearArron", "speed", 1.0},
      {"/Backhoe", "RearArron", "KeyBAK_R", 120},
      {"/Backhoe", "RearArron", "forwardPos_L", {-1.0, -0.5, -2.0}},
      {"/Backhoe", "RearArron", "speedRear_Arron", 0.5},
      {"/Backhoe", "RearArron", "Arrow2", "/Backhoe/Boom/Stick"},
      {"/Backhoe", "RearArron", "minValue_Arrow2", 10.0},
      {"/Backhoe", "RearArron", "myRotAxis_Arrow3", 1},
      {"/Backhoe", "RearArron", "myRotation_Arrow2", {20.0, 0.0, 0.0}},
      {"/Backhoe", "RearArron", "rearPos_Arrow5", {0.0, 2.0, -2.0}},
      {"/Backhoe", "RearArron", "audioF", "/Backhoe"},
  };
  for (const ReadCase& c : cases) {
    const json value = get(c.object, c.component, c.field);
    if (value.is_array()) {
      // An assertion, since the loop below indexes three elements.
      ASSERT_EQ(value.size(), 3u) << c.field;
      for (size_t i = 0; i < 3; ++i) EXPECT_NEAR(value[i].get<float>(), c.value[i].get<float>(), 1e-3f) << c.field;
    } else {
      // JSON numbers compare by value, so an integer 1 equals 1.0 here.
      EXPECT_EQ(value, c.value) << c.field;
    }
  }
}

TEST_F(RigFields, TheLegsSharedSpeedDrivesBothLegs) {
  game.loadFile("vehicle/front_loader.json");
  game.frames(1);
  ASSERT_TRUE(set("/Lift", "FrontLift", "speed", 0.5));
  EXPECT_EQ(get("/Lift", "FrontLift", "speed"), 0.5);
  hold(game, {'2', '1', '5', '4'});
  game.frames(10, 0.02f);  // 0.1 m each at 0.5 m/s
  EXPECT_TRUE(near(game.object("/Lift/Left").localPosition(), {-1, 0.1f, 0}, 1e-4f));
  EXPECT_TRUE(near(game.object("/Lift/Right").localPosition(), {1, 0.1f, 0}, 1e-4f));
}

TEST_F(RigFields, AWrittenJointValueTakesEffectOnTheNextStep) {
  game.loadFile("vehicle/front_loader.json");
  game.frames(1);
  // The limit is written before the keys go down, so the joint should stop at 35.
  ASSERT_TRUE(set("/Bucket", "FrontBucket", "maxValue", 35));
  ASSERT_TRUE(set("/Bucket", "FrontBucket", "myRotAxis", "XAxis"));
  // An axis name that is not known is refused. The later turn about x shows that the refused write
  // left XAxis in place.
  EXPECT_FALSE(set("/Bucket", "FrontBucket", "myRotAxis", "WAxis"));
  hold(game, {'k', 'i'});
  game.frames(10, 0.02f);
  EXPECT_NEAR(game.component<FrontBucket>("/Bucket").myRotation.x, 35.0f, 1e-4f);
  EXPECT_NEAR(game.object("/Bucket/Hinge").localEulerAngles().x, 35.0f, 1e-3f);
}

TEST_F(RigFields, EachPartsOperationsAreCalledByTheirNames) {
  game.loadFile("vehicle/rear_rig.json");
  game.frames(1, 0.02f);
  // Arrow3 gets two calls up and one down, a net change of one degree, which takes y from 30 to
  // 31.
  for (const char* op : {"Arrow3up", "Arrow3up", "Arrow3dowen", "Arrow5up", "RearliftupR"})
    ASSERT_TRUE(
        ask({{"cmd", "call"}, {"object", "/Backhoe"}, {"component", "RearArron"}, {"op", op}}).value("ok", false))
        << op;
  RearArron& rig = game.component<RearArron>("/Backhoe");
  EXPECT_NEAR(rig.myRotation_Arrow3.y, 31.0f, 1e-4f);  // one degree per call at the last frame's 0.02 s
  // One call moves the slide 0.01 m along z in 0.02 s, which is 0.5 m/s.
  EXPECT_TRUE(near(game.object("/Backhoe/Slide5").localPosition(), {0, 2, -2.01f}, 1e-5f));
  // The leg goes 0.02 m down in the same time, which is 1 m/s.
  EXPECT_TRUE(near(game.object("/Backhoe/LegR").localPosition(), {1, -0.02f, -2}, 1e-5f));
}

}  // namespace

// Trigger notifications to components: order, both sides, switch-off, removal, tools.
#include <gtest/gtest.h>

#include <cctype>

#include "PhysicsGame.h"
#include "platform/BoxCollider.h"
#include "platform/Rigidbody.h"

namespace {
using Lines = std::vector<std::string>;

// The lines of one receiver, each run of repeats written once.
Lines linesOf(const std::string& self) {
  // A receiver is the first word of a line, so filtering on it comes before squeezing. The two
  // sides write their lines in turn, and without the filter "Volume stay Crate" and "Crate stay
  // Volume" would break up each other's runs.
  Lines out;
  for (const std::string& l : TriggerLog::lines) {
    // rfind with position 0 can only match at the start of the line, so this is a prefix test. The
    // added space keeps a name from matching a longer one that begins with it.
    if (l.rfind(self + " ", 0) == 0) out.push_back(l);
  }
  return squeezed(out);
}
}  // namespace

TEST(TriggerComponents, BodyPassingThroughEntersStaysAndExitsOnBothSides) {
  PhysicsGame g("physics/triggers.json");
  g.component<Rigidbody>("/Crate").setVelocity({5, 0, 0});
  g.seconds(3.0);
  EXPECT_EQ(linesOf("Volume"), (Lines{"Volume enter Crate", "Volume stay Crate", "Volume exit Crate"}));
  EXPECT_EQ(linesOf("Crate"), (Lines{"Crate enter Volume", "Crate stay Volume", "Crate exit Volume"}));
  // linesOf squeezes a run of stays into one line, so the number of stays has to be taken from the
  // raw log.
  const auto stays = std::count(TriggerLog::lines.begin(), TriggerLog::lines.end(), "Volume stay Crate");
  EXPECT_GT(stays, 10);  // every physics step inside
}

TEST(TriggerComponents, TheEnterComesBeforeAnyStayInTheSameStep) {
  PhysicsGame g("physics/triggers.json");
  // The crate is put straight into the volume, so the contact begins in the first step that is
  // run.
  g.object("/Crate").setPosition({0, 1, 0});
  g.frames(1);
  // The whole log is compared, not one receiver's lines. That shows that no stay is sent in the
  // entering step, and that the volume hears of it before the crate.
  EXPECT_EQ(TriggerLog::lines, (Lines{"Volume enter Crate", "Crate enter Volume"}));
  g.frames(1);
  EXPECT_EQ(TriggerLog::lines.back(), "Crate stay Volume");
}

// One way of ending a contact. `end` is a plain function pointer, so the lambdas given for it
// can't capture anything and get the game as their argument.
struct Ending {
  const char* what;
  void (*end)(PhysicsGame&);
  Lines expected;  // what the volume hears after the crate had been inside
};

class TriggerEnding : public ::testing::TestWithParam<Ending> {};

TEST_P(TriggerEnding, EndsContactWithAnExit) {
  PhysicsGame g("physics/triggers.json");
  g.object("/Crate").setPosition({0, 1, 0});
  g.frames(5);
  // The enter and the first stays are dropped here, so `expected` lists only what follows the call
  // to `end`.
  TriggerLog::lines.clear();
  GetParam().end(g);
  // One frame would be too few for the destroyed cases: their exit comes a frame after the last
  // stay. The further frames show that nothing follows the exit.
  g.frames(3);
  EXPECT_EQ(linesOf("Volume"), GetParam().expected) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TriggerEnding,
    ::testing::Values(Ending{"crate switched off",
                             [](PhysicsGame& g) { g.object("/Crate").setActive(false); },
                             {"Volume exit Crate"}},
                      Ending{"crate's collider disabled",
                             [](PhysicsGame& g) { g.component<BoxCollider>("/Crate").setEnabled(false); },
                             {"Volume exit Crate"}},
                      // Destruction happens at the end of the frame: one more stay first.
                      Ending{"crate destroyed",
                             [](PhysicsGame& g) { SceneObject::destroy(g.object("/Crate")); },
                             {"Volume stay Crate", "Volume exit Crate"}},
                      Ending{"crate's collider removed",
                             [](PhysicsGame& g) { SceneObject::destroy(g.component<BoxCollider>("/Crate")); },
                             {"Volume stay Crate", "Volume exit Crate"}},
                      Ending{"volume switched off (it hears nothing more)",
                             [](PhysicsGame& g) { g.object("/Volume").setActive(false); },
                             {}}),
    [](const ::testing::TestParamInfo<Ending>& test) {
      // GoogleTest allows no spaces or punctuation in a parameter name, so only letters and digits
      // are kept: "crate's collider disabled" becomes "cratescolliderdisabled". The names must
      // still differ from one another after that.
      std::string name;
      for (const char* c = test.param.what; *c; ++c) {
        // The cast is needed because isalnum is undefined for negative values, which a plain char
        // may hold.
        if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
      }
      return name;
    });

TEST(TriggerComponents, SwitchingTheVolumeOffTellsTheCrate) {
  PhysicsGame g("physics/triggers.json");
  g.object("/Crate").setPosition({0, 1, 0});
  g.frames(5);
  g.object("/Volume").setActive(false);
  g.frames(2);
  EXPECT_EQ(linesOf("Crate").back(), "Crate exit Volume");
  g.object("/Volume").setActive(true);
  g.frames(2);
  // Two frames after the volume is back the contact has begun afresh: an enter in the first, a
  // stay in the second.
  EXPECT_EQ(linesOf("Crate").back(), "Crate stay Volume");
  // One enter from moving the crate in, one from switching the volume on again.
  EXPECT_EQ(std::count(TriggerLog::lines.begin(), TriggerLog::lines.end(), "Volume enter Crate"), 2);
}

TEST(TriggerComponents, KinematicToolMovingIntoAStaticColliderReports) {
  PhysicsGame g("physics/triggers.json");
  SceneObject& arm = g.object("/Arm");
  // The arm goes from 6.0 down to 1.1 in steps of 0.1, with a frame after each, so that physics
  // sees every position on the way and not one jump to the end.
  for (int i = 0; i < 50; ++i) {
    arm.setPosition({0, 6.0f - i * 0.1f, 10});  // lowered as a tween would
    g.frames(1);
  }
  // This has to stop the test when it fails, because front() on an empty vector is undefined.
  ASSERT_FALSE(linesOf("Rock").empty());
  EXPECT_EQ(linesOf("Rock").front(), "Rock enter Tool");
  // The tool meets two colliders, the rock and the ground, so its lines are searched without
  // regard to their order.
  const Lines tool = linesOf("Tool");
  EXPECT_NE(std::find(tool.begin(), tool.end(), "Tool enter Rock"), tool.end());
  EXPECT_NE(std::find(tool.begin(), tool.end(), "Tool enter Ground"), tool.end());  // on the ground
}

TEST(TriggerComponents, DriverStyleTriggerCallsReachTheSameHandlers) {
  PhysicsGame g("physics/triggers.json");
  // No frame is run, so the log can only hold what this call caused. Only the first object named
  // is told; the rock hears nothing.
  g.game.triggerEnter("/Volume", "/Rock");
  EXPECT_EQ(TriggerLog::lines, (Lines{"Volume enter Rock"}));
}

TEST(TriggerComponents, StaysGoOnWhileTheBodyInsideSleeps) {
  PhysicsGame g("physics/triggers.json");
  g.object("/Crate").setPosition({0, 1, 0});
  g.seconds(5.0);
  // Without this the test could pass with a crate that is still awake, and would then say nothing
  // about sleeping bodies.
  ASSERT_TRUE(g.component<Rigidbody>("/Crate").isSleeping());
  TriggerLog::lines.clear();
  g.frames(3);
  // Three frames with one line for each side make six. The log is not squeezed here, so a missing
  // or doubled stay would show.
  EXPECT_EQ(TriggerLog::lines, (Lines{"Volume stay Crate", "Crate stay Volume", "Volume stay Crate",
                                      "Crate stay Volume", "Volume stay Crate", "Crate stay Volume"}));
}

// Tweens, timed sequences and delayed calls on game time.
#include "Probe.h"
#include "platform/Image.h"
#include "platform/Input.h"
#include "platform/Time.h"
#include "platform/Tween.h"
#include "support/TestGame.h"

namespace {
// The bar starts empty, so during a tween to 1 its fill amount reads directly as eased progress.
const char* kScene = R"({ "name": "T", "objects": [
  { "name": "Arm", "components": [ { "type": "Probe", "label": "arm" } ] },
  { "name": "Bar", "components": [ { "type": "Image", "fillAmount": 0 } ] } ] })";

class TimeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The log is static and may still hold entries from a test that ran earlier in the same
    // process.
    Probe::calls.clear();
    game.loadJson(kScene);
  }
  // Matches the label given in the scene, so the lifecycle hooks in the same log do not add to the
  // count.
  int pings() const { return static_cast<int>(std::count(Probe::calls.begin(), Probe::calls.end(), "arm.ping")); }
  TestGame game{{Probe::registerIt}};
};
}  // namespace

// Angles come back shifted by whole turns into the range from 0 up to 360: -10 reads as 350, and
// 360 itself reads as 0.
TEST_F(TimeTest, EulerAnglesReadBackInZeroTo360) {
  struct Case {
    Vec3 set, expected;
  } cases[] = {
      {{-10, 0, 0}, {350, 0, 0}}, {{0, -90, 0}, {0, 270, 0}},      {{30, 45, 60}, {30, 45, 60}},
      {{0, 360, 0}, {0, 0, 0}},   {{0, 0, -0.5f}, {0, 0, 359.5f}},
  };
  SceneObject& arm = game.object("/Arm");
  for (const Case& c : cases) {
    arm.setLocalEulerAngles(c.set);
    const Vec3 e = arm.localEulerAngles();
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(e[i], c.expected[i], 1e-3f) << "axis " << i << " of " << c.set[i];
  }
}

TEST_F(TimeTest, RotationTweenTakesTheShortestPathAndCompletesOnTime) {
  SceneObject& arm = game.object("/Arm");
  arm.setLocalEulerAngles({0, 350, 0});
  bool done = false;
  // From 350 to 10 is 20 degrees through 0 but 340 the other way. Half of the linear second covers
  // 10 degrees, and 350 + 10 = 360 reads back as 0.
  Tween::localRotate(arm, {0, 10, 0}, 1.0f).setEase(Ease::Linear).onComplete([&] { done = true; });
  game.seconds(0.5);
  EXPECT_NEAR(arm.localEulerAngles().y, 0.0f, 0.05f) << "through 0, not back through 180";
  EXPECT_FALSE(done);
  game.seconds(0.5);
  EXPECT_TRUE(done);
  EXPECT_NEAR(arm.localEulerAngles().y, 10.0f, 1e-3f);
}

TEST_F(TimeTest, DefaultEasingIsEaseOutQuadAndLinearIsLinear) {
  Image& bar = game.component<Image>("/Bar");
  // No ease is set, so the default applies: at half time it gives 1 - (1 - 0.5)² = 0.75, where
  // linear would give 0.5.
  Tween::fillAmount(bar, 1.0f, 1.0f);
  game.seconds(0.5);
  EXPECT_NEAR(bar.fillAmount, 0.75f, 1e-4f);
  game.seconds(0.5);
  // The first tween has run its full second by now, so it no longer writes to the bar and the
  // reset holds.
  bar.fillAmount = 0;
  Tween::fillAmount(bar, 1.0f, 1.0f).setEase(Ease::Linear).setDelay(0.5f);
  game.seconds(1.0);
  EXPECT_NEAR(bar.fillAmount, 0.5f, 1e-4f) << "after a 0.5 s delay, half way";
}

TEST_F(TimeTest, TimeScaleZeroHaltsTweensSequencesAndDelayedCalls) {
  Probe& probe = game.component<Probe>("/Arm");
  Image& bar = game.component<Image>("/Bar");
  Tween::fillAmount(bar, 1.0f, 1.0f).setEase(Ease::Linear);
  // The sequence and the delayed call below both ping after 1 s, which is why two pings are
  // expected at the end.
  probe.startSequence(probe.waitThenPing(1.0f));
  probe.invoke("ping", 1.0);
  game.seconds(0.5);
  Time::setTimeScale(0);
  // These five seconds add nothing to game time. The 0.5 s before the halt and the 0.5 s after it
  // make up the one second that the tween, the sequence and the delayed call need.
  game.seconds(5.0);
  EXPECT_NEAR(bar.fillAmount, 0.5f, 1e-4f);
  EXPECT_EQ(pings(), 0);
  Time::setTimeScale(1);
  game.seconds(0.5);
  EXPECT_EQ(pings(), 2);
  EXPECT_FLOAT_EQ(bar.fillAmount, 1.0f);
}

TEST_F(TimeTest, ASequenceEndsWhenItsObjectIsSwitchedOff) {
  Probe& probe = game.component<Probe>("/Arm");
  probe.startSequence(probe.waitThenPing(1.0f));
  probe.startSequence(probe.waitThenPing(2.0f));
  EXPECT_EQ(probe.runningSequences(), 2) << "several run at once";
  game.seconds(1.0);
  EXPECT_EQ(pings(), 1);
  // Switching the object back on does not revive the sequence. Had it survived, it would have
  // pinged 2 s after its start, well within the two seconds run below.
  game.object("/Arm").setActive(false);
  game.object("/Arm").setActive(true);
  game.seconds(2.0);
  EXPECT_EQ(pings(), 1) << "the second ended with the switch-off";
}

TEST_F(TimeTest, ADelayedCallRunsWhileItsObjectIsOffAndCanBeCancelledByName) {
  Probe& probe = game.component<Probe>("/Arm");
  probe.invoke("ping", 1.0);
  probe.invoke("ping", 2.0);
  // Unlike a sequence, a delayed call keeps counting while its object is off, so the first ping
  // still arrives at 1 s.
  game.object("/Arm").setActive(false);
  game.seconds(1.0);
  EXPECT_EQ(pings(), 1);
  // The call due at 2 s is still pending here, 1 s in, and must be dropped by its name.
  probe.cancelInvoke("ping");
  game.seconds(2.0);
  EXPECT_EQ(pings(), 1);
}

TEST_F(TimeTest, ATweenDiesWithItsTargetWithoutCompleting) {
  bool done = false;
  Tween::localMove(game.object("/Arm"), {0, 5, 0}, 1.0f).onComplete([&] { done = true; });
  game.seconds(0.5);
  SceneObject::destroy(game.object("/Arm"));
  // Runs past the tween's planned end, so a completion callback that outlived the target would
  // show itself.
  game.seconds(1.0);
  EXPECT_FALSE(done);
  EXPECT_EQ(Tween::activeCount(), 0);
}

TEST_F(TimeTest, FrameTimeIsCappedAtAThirdOfASecond) {
  const double before = Time::time();
  // Asks for a single frame of 2 s, of which only a third of a second may reach game time.
  game.frames(1, 2.0f);
  EXPECT_NEAR(Time::time() - before, 1.0 / 3.0, 1e-6);
}

// Two bindings on one object add the same code, 601, to different keys. Holding key 107 makes 601
// read as held as well, with its own pressed and released moments.
TEST(KeyBindingTest, OneKeyHoldsItsBoundCodesWhileHeld) {
  TestGame game;
  game.loadJson(R"({"name":"K","objects":[{"name":"Keys","components":[
      {"type":"KeyBinding","key":105,"alsoHolds":[601]},
      {"type":"KeyBinding","key":107,"alsoHolds":[601]}]}]})");
  game.key(107, true);
  game.frames(1);
  EXPECT_TRUE(Input::getKey(107));
  EXPECT_TRUE(Input::getKey(601));
  EXPECT_TRUE(Input::getKeyDown(601));
  game.key(107, false);
  game.frames(1);
  EXPECT_FALSE(Input::getKey(601));
  EXPECT_TRUE(Input::getKeyUp(601));
  // Key 107 is already up, so pressing 105 tests the other binding alone while its object is off.
  game.object("/Keys").setActive(false);
  game.key(105, true);
  game.frames(1);
  EXPECT_FALSE(Input::getKey(601)) << "a switched-off binding holds nothing";
}

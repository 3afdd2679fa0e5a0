// The diggers: tag test, hit threshold, lock, the scripted chain and the rig angles it leaves.

#include "missions/Placedirt.h"
#include "missions/dighole.h"
#include "missions/digholepipe.h"

#include "missions/MissionTest.h"
#include "platform/MeshRenderer.h"
#include "vehicle/RearArron.h"

namespace {
// Drives the digging components in a loaded scene by sending trigger entries and stepping game
// time, then checks locks, hit counts, event flags and joint angles. The plain fixture covers
// dighole, which needs two hits; a parameterised fixture built on it runs shared checks on three
// components that start on one hit. The usual path is an entry, a frozen vehicle, a timed chain of
// joint turns, then the release, timed with runUntil. Flags stay on once switched, so a test turns
// one off before checking a later entry.
const std::string kBucket = "/Vehicle/Boom/Arm/Elbow/Hand/Bucket";
const std::string kHand = "/Vehicle/Boom/Arm/Elbow/Hand";
const std::string kArm = "/Vehicle/Boom/Arm";
const std::string kElbow = "/Vehicle/Boom/Arm/Elbow";
}  // namespace

class DiggingTest : public MissionTest {
 protected:
  void SetUp() override { load("dig_unload.json"); }
  RearArron& rig() { return get<RearArron>("/Vehicle"); }
  bool bucketMeshShown() { return get<MeshRenderer>(kBucket).enabled(); }
};

TEST_F(DiggingTest, AnotherTagOnlyLogs) {
  game.triggerEnter("/Dig", "/Vehicle/Wheel");
  EXPECT_TRUE(game.logged("WheelFalse"));
  EXPECT_EQ(dighole::count, 0);
  EXPECT_FALSE(flag("DigEvents"));
  game.seconds(4);
  EXPECT_FALSE(frozen());
  EXPECT_TRUE(bucketMeshShown());
}

TEST_F(DiggingTest, DigholeNeedsTwoHitsAndIgnoresHitsWhileLocked) {
  auto& dig = get<dighole>("/Dig");
  game.triggerEnter("/Dig", kBucket);
  EXPECT_TRUE(game.logged("BucketFalse"));
  EXPECT_TRUE(flag("DigEvents"));
  EXPECT_EQ(dighole::count, 1);
  EXPECT_FALSE(dig.Lock);
  EXPECT_FALSE(frozen());

  // The touched object's mesh goes 3 s later; it keeps colliding.
  game.seconds(2.9);
  EXPECT_TRUE(bucketMeshShown());
  // 2.9 s and then 3.1 s fall on either side of the 3 s delay, so both an early and a late hide
  // fail.
  game.seconds(0.2);
  EXPECT_FALSE(bucketMeshShown());
  EXPECT_TRUE(at(kBucket).activeSelf());

  off("DigEvents");
  game.triggerEnter("/Dig", kBucket);
  EXPECT_TRUE(flag("DigEvents"));
  EXPECT_EQ(dighole::count, 2);
  EXPECT_TRUE(dig.Lock);
  EXPECT_TRUE(frozen());

  off("DigEvents");
  // The logged suffix is the Lock value at entry, so BucketTrue shows that the third hit arrived
  // but was refused: no event, and the count stays at 2.
  game.triggerEnter("/Dig", kBucket);
  EXPECT_TRUE(game.logged("BucketTrue"));
  EXPECT_FALSE(flag("DigEvents"));
  EXPECT_EQ(dighole::count, 2);
}

TEST_F(DiggingTest, TwoDigholesShareTheirCount) {
  // The first hit goes to /DigB and the second to /Dig. The shared count reaches 2 on /Dig, so
  // that one locks and starts while /DigB stays open.
  game.triggerEnter("/DigB", kBucket);
  EXPECT_FALSE(frozen());
  game.triggerEnter("/Dig", kBucket);
  EXPECT_EQ(dighole::count, 2);
  EXPECT_TRUE(frozen());
  EXPECT_TRUE(get<dighole>("/Dig").Lock);
  EXPECT_FALSE(get<dighole>("/DigB").Lock);
}

TEST_F(DiggingTest, DigholeChainWritesTheRigAndReleasesEarly) {
  // Set beforehand so that the false seen after the release must come from the chain.
  get<Placedirt>("/Unload").Lock = true;
  game.triggerEnter("/Dig", kBucket);
  game.triggerEnter("/Dig", kBucket);
  // runUntil returns 0 at once if the vehicle is not frozen, so the timing below depends on this
  // freeze.
  ASSERT_TRUE(frozen());

  // 1 + 1 + 2 + 2 s to the closed bucket, then 0.5 s of the arm's return.
  const double released = runUntil([&] { return !frozen(); });
  EXPECT_NEAR(released, 6.5, 0.12);
  EXPECT_VEC3_NEAR(rig().myRotation_Arrow1, Vec3(0, 0, 0), 1e-4f);
  EXPECT_VEC3_NEAR(rig().myRotation_Arrow2, Vec3(-14.494f, 0, 0), 1e-4f);
  EXPECT_VEC3_NEAR(rig().myRotation_Arrow3, Vec3(25.296f, 0, 0), 1e-4f);
  EXPECT_TRUE(sameRotation(at(kHand), {-80, -79.313f, -8.248f}));
  EXPECT_TRUE(sameRotation(at(kArm), {0, 0, 0}));
  EXPECT_FALSE(sameRotation(at(kElbow), {0, 0, 0}, 5));  // still coming back
  EXPECT_TRUE(at(kHand + "/Load").activeSelf());
  EXPECT_FALSE(get<Placedirt>("/Unload").Lock);
  EXPECT_TRUE(flag("DigAfter"));
  EXPECT_TRUE(get<dighole>("/Dig").Lock);

  // 6.5 + 1.55 = 8.05 s after the second hit, just past the end of a 2 s elbow return that began
  // at 6 s.
  game.seconds(1.55);
  EXPECT_TRUE(sameRotation(at(kElbow), {0, 0, 0}));
  // The return does not write the rig.
  EXPECT_VEC3_NEAR(rig().myRotation_Arrow2, Vec3(-14.494f, 0, 0), 1e-4f);
  EXPECT_VEC3_NEAR(rig().myRotation_Arrow3, Vec3(25.296f, 0, 0), 1e-4f);
}

TEST_F(DiggingTest, DigholeShowsTheDirtOneSecondIntoTheBucketClose) {
  game.triggerEnter("/Dig", kBucket);
  game.triggerEnter("/Dig", kBucket);
  // The third rig angle reaching its value marks the start of the bucket close, so the next steps
  // land at about 0.96 s and 1.02 s, either side of the one-second mark.
  runUntil([&] { return near(rig().myRotation_Arrow3, Vec3(25.296f, 0, 0)); });
  game.seconds(0.96);
  EXPECT_FALSE(at(kHand + "/Load").activeSelf());
  game.seconds(0.06);
  EXPECT_TRUE(at(kHand + "/Load").activeSelf());
}

// The three one-hit diggers, by what differs.
struct OneHitCase {
  const char* type;
  const char* digger;
  const char* place;
  const char* placeType;
  // False for a chain that leaves the three stored rig angles as they were and does not turn the
  // boom.
  bool writesRig;
  double releasedAfter;  // seconds of chain
};

class OneHitDiggerTest : public DiggingTest, public ::testing::WithParamInterface<OneHitCase> {
 protected:
  const OneHitCase& c() const { return GetParam(); }
  // The type is known only by name here, so its static count is read through the registry instead
  // of a template.
  int count() { return readClass(c().type, "count").get<int>(); }
  bool digLock() { return read(c().digger, c().type, "Lock").get<bool>(); }
  bool placeLock() { return read(c().place, c().placeType, "Lock").get<bool>(); }
  // Adding 1 to the C string skips its leading slash: /DigPipe with Events gives the flag
  // DigPipeEvents.
  bool digFlag(const char* what) { return flag(c().digger + 1 + std::string(what)); }
};

TEST_P(OneHitDiggerTest, EveryHitStartsTheMotionAndASecondEntryIsIgnored) {
  game.triggerEnter(c().digger, kBucket);
  EXPECT_TRUE(digFlag("Events"));
  EXPECT_EQ(count(), 1);
  EXPECT_TRUE(digLock());
  EXPECT_TRUE(frozen());

  off(c().digger + 1 + std::string("Events"));
  game.triggerEnter(c().digger, kBucket);
  EXPECT_TRUE(game.logged("BucketTrue"));
  EXPECT_FALSE(digFlag("Events"));
  EXPECT_EQ(count(), 1);
}

TEST_P(OneHitDiggerTest, ChainWritesItsRigAnglesAndReleasesAtTheEnd) {
  const Vec3 before1 = rig().myRotation_Arrow1, before2 = rig().myRotation_Arrow2, before3 = rig().myRotation_Arrow3;
  write(c().place, c().placeType, "Lock", true);
  game.triggerEnter(c().digger, kBucket);
  const double released = runUntil([&] { return !frozen(); });
  EXPECT_NEAR(released, c().releasedAfter, 0.12);
  // Released only when the elbow is back, unlike dighole.
  EXPECT_TRUE(sameRotation(at(kElbow), {0, 0, 0}));
  EXPECT_TRUE(sameRotation(at(kArm), {0, 0, 0}));
  EXPECT_TRUE(sameRotation(at(kHand), {-90, -79.313f, -8.248f}));
  EXPECT_TRUE(at(kHand + "/Load").activeSelf());
  EXPECT_FALSE(placeLock());
  EXPECT_TRUE(digFlag("After"));
  if (c().writesRig) {
    EXPECT_TRUE(sameRotation(at("/Vehicle/Boom"), {0, 0, 0}));
    EXPECT_VEC3_NEAR(rig().myRotation_Arrow1, Vec3(0, 0, 0), 1e-4f);
    EXPECT_VEC3_NEAR(rig().myRotation_Arrow2, Vec3(-28.15f, 0, 0), 1e-4f);
    EXPECT_VEC3_NEAR(rig().myRotation_Arrow3, Vec3(20, 0, 0), 1e-4f);
  } else {
    EXPECT_TRUE(sameRotation(at("/Vehicle/Boom"), {12, 0, 0}));  // no arrow_1 step
    EXPECT_VEC3_NEAR(rig().myRotation_Arrow1, before1, 1e-4f);
    EXPECT_VEC3_NEAR(rig().myRotation_Arrow2, before2, 1e-4f);
    EXPECT_VEC3_NEAR(rig().myRotation_Arrow3, before3, 1e-4f);
  }
}

// `after` comes before the release here: a freeze it asks for is undone by the release.
TEST_P(OneHitDiggerTest, AfterRunsBeforeTheRelease) {
  write(c().digger, c().type, "after", Json::array({{{"target", "/Vehicle"}, {"call", "Freeze"}}}));
  game.triggerEnter(c().digger, kBucket);
  game.seconds(c().releasedAfter + 0.2);
  EXPECT_FALSE(frozen());
}

// PickStones has no boom step and releases 1.02 s sooner, at 5.08 s against 6.1 s. The type name
// becomes the test suffix, so it must be unique in this list.
INSTANTIATE_TEST_SUITE_P(
    Diggers, OneHitDiggerTest,
    ::testing::Values(OneHitCase{"digholepipe", "/DigPipe", "/UnloadPipe", "placedirtpipe", true, 6.1},
                      OneHitCase{"housedighole", "/DigHouse", "/UnloadHouse", "placehousedirt", true, 6.1},
                      OneHitCase{"PickStones", "/DigStones", "/UnloadStones", "placestones", false, 5.08}),
    [](const auto& test) { return std::string(test.param.type); });

// dighole releases first and invokes `after` last: a freeze it asks for stays.
TEST_F(DiggingTest, DigholeInvokesAfterLast) {
  write("/Dig", "dighole", "after", Json::array({{{"target", "/Vehicle"}, {"call", "Freeze"}}}));
  game.triggerEnter("/Dig", kBucket);
  game.triggerEnter("/Dig", kBucket);
  // 8.5 s lies past both the release near 6.5 s and the elbow's return near 8 s, so a thaw by
  // either would have happened by now.
  game.seconds(8.5);
  EXPECT_TRUE(frozen());
}

TEST_F(DiggingTest, MissingJointLosesOnlyItsMotionAndTheDigKeepsItsTime) {
  get<digholepipe>("/DigPipe").elbow = nullptr;
  game.triggerEnter("/DigPipe", kBucket);
  const double released = runUntil([&] { return !frozen(); });
  EXPECT_NEAR(released, 6.1, 0.12);  // the two elbow turns still take their time
  const auto& lines = game.log();
  // Counts whole lines equal to the message: two elbow turns meet the null joint, yet it is
  // reported once.
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "digholepipe: elbow is not set on /DigPipe"), 1);
}

// The unloaders: the dig-unload loop, the bar, the pile, completion at once or later, and the
// closing animations of the pipe level.

#include "missions/Placedirt.h"
#include "missions/placedirtpipe.h"
#include "missions/placestones.h"

#include "missions/MissionTest.h"
#include "platform/HudMarkerManager.h"

namespace {
// Stands for the digger in the tests below: its entering a dig or unload trigger starts the
// action. kLoad is switched on by a finished dig and off by a finished unload.
const std::string kBucket = "/Vehicle/Boom/Arm/Elbow/Hand/Bucket";
const std::string kLoad = "/Vehicle/Boom/Arm/Elbow/Hand/Load";
}  // namespace

// One row per digger and unloader pair. The type names reach the class-wide counts, the paths
// reach the scene objects, and the rest says how the pair's timing differs from the others.
struct LoopCase {
  const char* digType;
  const char* dig;
  const char* placeType;
  const char* place;
  const char* pile;
  int hits;              // hits per load
  bool countsOnEntry;    // false: the unload counts when it ends
  // Counted from the moment the vehicle is released after the third unload, not from the trigger
  // entry.
  double completeAfter;  // seconds after the third unload; 0 at once
  double loaderAfter;    // seconds into the growth before the loader effect shows
  int countAfterThird;   // placestones zeroes its count when the mission completes
};

class UnloadLoopTest : public MissionTest, public ::testing::WithParamInterface<LoopCase> {
 protected:
  void SetUp() override { load("dig_unload.json"); }
  const LoopCase& c() const { return GetParam(); }
  // The counts belong to the class and are read by type name alone, while Lock below belongs to
  // one component and needs the object's path as well.
  int placeCount() { return readClass(c().placeType, "count").get<int>(); }
  int digCount() { return readClass(c().digType, "count").get<int>(); }
  bool digLock() { return read(c().dig, c().digType, "Lock").get<bool>(); }
  // place + 1 steps the pointer past the leading slash, so "/Unload" with "After" reads the flag
  // "UnloadAfter".
  bool placeFlag(const char* what) { return flag(c().place + 1 + std::string(what)); }

  // Fills the bucket: the last of the hits must freeze the vehicle, and the load shows once it is
  // released. A failed ASSERT here leaves only this helper, so the calling test runs on.
  void digOneLoad() {
    for (int i = 0; i < c().hits; ++i) game.triggerEnter(c().dig, kBucket);
    ASSERT_TRUE(frozen());
    runUntil([&] { return !frozen(); });
    ASSERT_TRUE(at(kLoad).activeSelf());
  }
  Vec3 heap(int i) { return at(std::string("/") + c().pile + "/Heap" + std::to_string(i)).localScale(); }
};

TEST_P(UnloadLoopTest, ThreeLoadsFillTheBarAndCompleteTheLevel) {
  for (int load = 1; load <= 3; ++load) {
    SCOPED_TRACE("load " + std::to_string(load));
    digOneLoad();
    game.triggerEnter(c().place, kBucket);
    EXPECT_TRUE(frozen());
    EXPECT_TRUE(at("/Fx/Dust").activeSelf());
    EXPECT_TRUE(placeFlag("Events"));
    // On the second load the count reads 2 right at entry for the rows that count on entry, and
    // still 1 for placedirtpipe, which counts at the end.
    EXPECT_EQ(placeCount(), c().countsOnEntry ? load : load - 1);

    // 1 s arm, 2 s bucket tip, 3 s pile growth.
    EXPECT_NEAR(runUntil([&] { return !frozen(); }), 6.04, 0.08);
    EXPECT_EQ(placeCount(), load < 3 ? load : c().countAfterThird);
    EXPECT_FALSE(at(kLoad).activeSelf());
    EXPECT_FALSE(at("/Fx/Dust").activeSelf());
    EXPECT_FALSE(at("/Fx/LoaderDust").activeSelf());
    EXPECT_TRUE(placeFlag("After"));
    // The unload also resets the digger, which lets digOneLoad start the next round with its full
    // number of hits.
    EXPECT_EQ(digCount(), 0);
    EXPECT_FALSE(digLock());
    // Each load adds 0.16 to the height of all six heaps: 0.36, 0.52, then 0.68. Width and depth
    // stay 1.
    for (int i = 0; i < 6; ++i) EXPECT_VEC3_NEAR(heap(i), Vec3(1, 0.2f + 0.16f * load, 1), 1e-4f);
    EXPECT_EQ(levelComplete(), load == 3 && c().completeAfter == 0);

    // The bar is read a second after the release, at 1/3, 2/3 and then full. The wait also counts
    // towards completeAfter, so it is subtracted further down.
    game.seconds(1.02);
    EXPECT_NEAR(fill(), load / 3.0f, 1e-4f);

    if (load < 3) {
      // Until the digger has dug again, the unloader ignores the bucket.
      off(c().place + 1 + std::string("Events"));
      game.triggerEnter(c().place, kBucket);
      EXPECT_FALSE(placeFlag("Events"));
      EXPECT_FALSE(frozen());
      EXPECT_EQ(placeCount(), load);
    }
  }
  if (c().completeAfter > 0) {
    EXPECT_TRUE(placeFlag("Done"));
    EXPECT_FALSE(get<HudMarkerManager>("/Hud").drawing);
    // Stops 0.1 s short of completion, then steps to 0.1 s past it. For a delay of 4 s that is
    // 1.02 + 2.88 = 3.9 s, then 4.1 s.
    game.seconds(c().completeAfter - 1.02 - 0.1);
    EXPECT_FALSE(levelComplete());
    game.seconds(0.2);
  }
  EXPECT_TRUE(levelComplete());
}

TEST_P(UnloadLoopTest, LoaderEffectShowsAfterItsWait) {
  // No dig comes first: an unloader that has not been used yet accepts the bucket straight away.
  game.triggerEnter(c().place, kBucket);
  // The pile turning active marks the start of the growth, the zero point for loaderAfter. Even
  // with a wait of 0 the effect is still off at this instant and shows within the next 0.04 s.
  runUntil([&] { return at(std::string("/") + c().pile).activeSelf(); });
  EXPECT_FALSE(at("/Fx/LoaderDust").activeSelf());
  game.seconds(c().loaderAfter + 0.04);
  EXPECT_TRUE(at("/Fx/LoaderDust").activeSelf());
}

// The last argument names each case after its unloader type, so a failure reads as "placestones"
// instead of an index. Such names may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Unloaders, UnloadLoopTest,
    ::testing::Values(
        LoopCase{"dighole", "/Dig", "Placedirt", "/Unload", "Pile", 2, true, 0, 1, 3},
        LoopCase{"digholepipe", "/DigPipe", "placedirtpipe", "/UnloadPipe", "PilePipe", 1, false, 4, 0, 3},
        LoopCase{"housedighole", "/DigHouse", "placehousedirt", "/UnloadHouse", "PileHouse", 1, true, 6, 0, 3},
        LoopCase{"PickStones", "/DigStones", "placestones", "/UnloadStones", "PileStones", 1, true, 6, 0, 0}),
    [](const auto& test) { return std::string(test.param.placeType); });

class UnloadTest : public MissionTest {
 protected:
  void SetUp() override { load("dig_unload.json"); }
  // An unload with the bucket, run to its end; returns its seconds.
  double unload(const std::string& place) {
    game.triggerEnter(place, kBucket);
    return runUntil([&] { return !frozen(); });
  }
};

// Brackets the wait from both sides: still off 0.96 s into the growth, on at 1.02 s. The
// parameterized test checks only the late side of this wait.
TEST_F(UnloadTest, LoaderEffectOfPlacedirtWaitsOneSecond) {
  game.triggerEnter("/Unload", kBucket);
  runUntil([&] { return at("/Pile").activeSelf(); });
  game.seconds(0.96);
  EXPECT_FALSE(at("/Fx/LoaderDust").activeSelf());
  game.seconds(0.06);
  EXPECT_TRUE(at("/Fx/LoaderDust").activeSelf());
}

TEST_F(UnloadTest, PlacestonesZeroesItsOwnCountOnCompletion) {
  // Starting from 2 makes the single unload below the third one, so the mission completes without
  // three rounds of digging.
  placestones::count = 2;
  unload("/UnloadStones");
  EXPECT_EQ(placestones::count, 0);
  // The pending completion does not depend on the count, which is already back at 0 here.
  EXPECT_NEAR(runUntil([&] { return levelComplete(); }), 6.0, 0.06);
}

TEST_F(UnloadTest, PipeClosingMovesPicksOntoPlacingsAndExtraplaceOntoExtrapicks) {
  placedirtpipe::count = 2;
  unload("/UnloadPipe");
  EXPECT_TRUE(flag("UnloadPipeDone"));
  // Taken as the unload ends, before the second piece of either list has started, to prove below
  // that both are still waiting at 0.3 s.
  const Vec3 p1 = at("/Pipes/P1").localPosition(), e1 = at("/Extra/E1").localPosition();

  game.seconds(0.3);
  EXPECT_FALSE(near(at("/Pipes/P0").localPosition(), Vec3(0, 0, 0)));
  EXPECT_FALSE(near(at("/Extra/E0").localPosition(), Vec3(0, 0, 0)));
  EXPECT_VEC3_NEAR(at("/Pipes/P1").localPosition(), p1, 1e-5f);  // starts 1 s on
  EXPECT_VEC3_NEAR(at("/Extra/E1").localPosition(), e1, 1e-5f);  // starts 0.5 s on

  // Together with the 0.3 s above this makes 4.1 s, just past the last movement and the
  // completion.
  game.seconds(3.8);  // the last pipe ends 4 s on, the last extra piece 3.5 s on
  for (int i = 0; i < 3; ++i) {
    const std::string pick = "/Pipes/P" + std::to_string(i), slot = "/Pipes/Slot" + std::to_string(i);
    EXPECT_VEC3_NEAR(at(pick).localPosition(), at(slot).localPosition(), 1e-3f);
    EXPECT_TRUE(sameRotation(at(pick), at(slot).localEulerAngles()));
  }
  for (int i = 0; i < 2; ++i) {
    const std::string piece = "/Extra/E" + std::to_string(i), pose = "/Extra/T" + std::to_string(i);
    EXPECT_VEC3_NEAR(at(piece).localPosition(), at(pose).localPosition(), 1e-3f);
    EXPECT_TRUE(sameRotation(at(piece), at(pose).localEulerAngles()));
  }
  EXPECT_TRUE(levelComplete());
}

TEST_F(UnloadTest, PipeWithEmptyListsStillCompletesFourSecondsLater) {
  // With nothing to place and no extra pieces to move, the four seconds must come from the mission
  // itself and not from the end of an animation.
  write("/UnloadPipe", "placedirtpipe", "placings", Json::array());
  write("/UnloadPipe", "placedirtpipe", "extraplace", Json::array());
  placedirtpipe::count = 2;
  unload("/UnloadPipe");
  EXPECT_TRUE(flag("UnloadPipeDone"));
  EXPECT_FALSE(get<HudMarkerManager>("/Hud").drawing);
  EXPECT_NEAR(runUntil([&] { return levelComplete(); }), 4.0, 0.06);
}

TEST_F(UnloadTest, ShortPickListSkipsTheMissingEntriesWithOneLineEach) {
  // One pick is left against three slots, so indexes 1 and 2 have no object. The first pipe must
  // still reach its slot and the level must still complete.
  write("/UnloadPipe", "placedirtpipe", "picks", Json::array({"/Pipes/P0"}));
  placedirtpipe::count = 2;
  unload("/UnloadPipe");
  game.seconds(4.2);
  EXPECT_VEC3_NEAR(at("/Pipes/P0").localPosition(), at("/Pipes/Slot0").localPosition(), 1e-3f);
  EXPECT_TRUE(game.logged("placedirtpipe: picks[1] is not set on /UnloadPipe"));
  EXPECT_TRUE(game.logged("placedirtpipe: picks[2] is not set on /UnloadPipe"));
  EXPECT_TRUE(levelComplete());
}

TEST_F(UnloadTest, PileWithFewerChildrenStillGrowsAndEnds) {
  write("/Unload", "Placedirt", "dirt", "/Extra");  // four children
  EXPECT_NEAR(unload("/Unload"), 6.04, 0.08);
  EXPECT_TRUE(game.logged("Placedirt: dirt (/Extra) has no child #4"));
  EXPECT_TRUE(game.logged("Placedirt: dirt (/Extra) has no child #5"));
  // The children that do exist grow by the usual step for one load, 0.16 on top of a height of 1.
  EXPECT_VEC3_NEAR(at("/Extra/T1").localScale(), Vec3(1, 1.16f, 1), 1e-4f);
}

TEST_F(UnloadTest, MissingPileStillTakesTheGrowthTime) {
  // Without a pile the freeze lasts as long as ever and the load still counts, so a scene error
  // cannot leave the vehicle stuck.
  write("/Unload", "Placedirt", "dirt", nullptr);
  EXPECT_NEAR(unload("/Unload"), 6.04, 0.08);
  EXPECT_TRUE(game.logged("Placedirt: dirt is not set on /Unload"));
  EXPECT_EQ(Placedirt::count, 1);
}

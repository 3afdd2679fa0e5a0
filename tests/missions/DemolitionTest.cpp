// Drilling: 5 s of held contact breaks a rock, leaving early breaks nothing, the bar and
// processcomplete follow the count; breakstones' stages; fractured walls of levels 6 and 10.

#include "missions/BreakMountain.h"
#include "missions/WallChunk.h"
#include "missions/breakstones.h"

#include "engine/physics/PhysicsModule.h"
#include "missions/MissionTest.h"
#include "platform/AudioSource.h"
#include "platform/BoxCollider.h"
#include "platform/HudMarker.h"
#include "platform/MeshCollider.h"
#include "platform/MeshRenderer.h"
#include "platform/TweenAnimation.h"
#include "progress/Preferences.h"

// Loads drill.json anew for each test. The helpers read the outcome off the scene by object path:
// a rock counts as broken once its Pieces child is active, and as shaking while its tween plays.
class DrillTest : public MissionTest {
 protected:
  void SetUp() override { load("drill.json"); }
  bool sparks(const std::string& tool = "/Tool") { return at(tool + "/Sparks").activeSelf(); }
  bool shaking(const std::string& rock) { return get<TweenAnimation>(rock).isPlaying(); }
  bool broken(const std::string& rock) { return at(rock + "/Pieces").activeSelf(); }
};

// A rock of either tag: what a break takes away.
struct BreakCase {
  const char* rock;
  bool boxed;  // Tag: box collider and parts #1, #2; Tag1: mesh collider and own renderer
};

class DrillBreakTest : public DrillTest, public ::testing::WithParamInterface<BreakCase> {};

// Walks one break along its timeline: contact effects after one frame, the break at five seconds,
// the count half a second later, and the bar after that.
TEST_P(DrillBreakTest, FiveSecondsOfContactBreakTheRock) {
  const std::string rock = GetParam().rock;
  // One call stands for lasting contact: the drilling runs on until a triggerExit, and none is
  // sent here.
  game.triggerStay("/Tool", rock);
  game.frames(1);
  EXPECT_TRUE(sparks());
  EXPECT_TRUE(shaking(rock));
  EXPECT_TRUE(get<AudioSource>("/Tool").isPlaying());

  // The two waits bracket the five-second mark. At 4.9 s plus the first frame the rock must be
  // whole, and 0.12 s later, past 5.02 s, it must be in pieces.
  game.seconds(4.9);
  EXPECT_FALSE(broken(rock));
  game.seconds(0.12);
  EXPECT_TRUE(broken(rock));
  EXPECT_FALSE(sparks());
  EXPECT_FALSE(shaking(rock));
  if (GetParam().boxed) {
    // The collider is removed outright, while the renderers stay on their objects and are only
    // disabled.
    EXPECT_EQ(at(rock).getComponent<BoxCollider>(), nullptr);
    EXPECT_FALSE(get<MeshRenderer>(rock + "/PartA").enabled());
    EXPECT_FALSE(get<MeshRenderer>(rock + "/PartB").enabled());
  } else {
    EXPECT_EQ(at(rock).getComponent<MeshCollider>(), nullptr);
    EXPECT_FALSE(get<MeshRenderer>(rock).enabled());
  }
  EXPECT_TRUE(get<MeshRenderer>(rock + "/Pieces").enabled());

  // Counted half a second after the break.
  EXPECT_EQ(BreakMountain::count, 0);
  game.seconds(0.5);
  EXPECT_EQ(BreakMountain::count, 1);
  // Gives the bar time to settle before it is read; one break of the three that fill it is 0.3333.
  game.seconds(1.02);
  EXPECT_NEAR(fill(), 1.0f / 3, 1e-4f);
}

// Adding 1 to the path skips its leading slash, which GoogleTest doesn't accept in a test name:
// "/Rock0" becomes "Rock0".
INSTANTIATE_TEST_SUITE_P(Tags, DrillBreakTest,
                         ::testing::Values(BreakCase{"/Rock0", true}, BreakCase{"/Boulder", false}),
                         [](const auto& test) { return std::string(test.param.rock + 1); });

// The last wait runs to seven seconds after the first contact, well past the moment the break
// would have come.
TEST_F(DrillTest, LeavingEarlyBreaksNothing) {
  game.triggerStay("/Tool", "/Rock0");
  game.seconds(2);
  game.triggerExit("/Tool", "/Rock0");
  game.frames(1);
  EXPECT_FALSE(sparks());
  EXPECT_FALSE(shaking("/Rock0"));
  game.seconds(5);
  EXPECT_FALSE(broken("/Rock0"));
  EXPECT_NE(at("/Rock0").getComponent<BoxCollider>(), nullptr);
  EXPECT_EQ(BreakMountain::count, 0);
}

TEST_F(DrillTest, LeavingAndComingBackBreaksAtTheFirstContactsFiveSeconds) {
  game.triggerStay("/Tool", "/Rock0");
  game.seconds(2);
  game.triggerExit("/Tool", "/Rock0");
  game.seconds(1);
  game.triggerStay("/Tool", "/Rock0");
  game.seconds(1.9);  // 4.9 s after the first contact
  EXPECT_FALSE(broken("/Rock0"));
  game.seconds(0.2);
  EXPECT_TRUE(broken("/Rock0"));
  game.seconds(0.5);
  EXPECT_EQ(BreakMountain::count, 1);
  game.seconds(3);  // the second wait ends without effect
  EXPECT_EQ(BreakMountain::count, 1);
}

// The exit names Rock1 while the tool is on Rock0, so an exit isn't matched against the rock being
// drilled.
TEST_F(DrillTest, AnyTaggedObjectLeavingStopsTheDrilling) {
  game.triggerStay("/Tool", "/Rock0");
  game.seconds(1);
  game.triggerExit("/Tool", "/Rock1");
  game.seconds(5);
  EXPECT_FALSE(broken("/Rock0"));
}

TEST_F(DrillTest, OtherTagsAreNotDrilled) {
  game.triggerStay("/Tool", "/Stone0");
  game.frames(1);
  EXPECT_FALSE(sparks());
  game.seconds(6);
  EXPECT_FALSE(broken("/Stone0"));
}

// The count carries over from rock to rock within the one scene. The bar isn't capped at full: the
// fourth break takes it to 4/3.
TEST_F(DrillTest, BarFollowsTheBreaksAndEveryBreakFromTheThirdCompletes) {
  const float bars[] = {1.0f / 3, 2.0f / 3, 1.0f, 4.0f / 3};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE("break " + std::to_string(i + 1));
    // Cleared before each break, so that a flag seen below was raised by this break. Otherwise the
    // third break's flag would satisfy the check for the fourth.
    off("ToolDone");
    game.triggerStay("/Tool", "/Rock" + std::to_string(i));
    game.seconds(5.6);
    EXPECT_EQ(BreakMountain::count, i + 1);
    EXPECT_EQ(flag("ToolDone"), i >= 2);
    game.seconds(1.02);
    EXPECT_NEAR(fill(), bars[i], 1e-4f);
  }
}

// ---------------------------------------------------------------- breakstones

struct StageCase {
  const char* stone;         // the stone broken at this stage
  const char* nextCollider;  // stone made breakable ("" none)
  int shown, hidden;         // markers, -1 none
  Vec3 waterPosition, waterScale;
  // Inclusive range of the /Extras/X children that this stage moves to height extraY.
  int firstExtra, lastExtra;
  float extraY;
  const char* log;
};

TEST_F(DrillTest, BreakstonesStagesWalkThroughTheThreeStones) {
  // The extras ranges 0-4, 5-8 and 9-13 cover all 14 children without a gap or overlap. The last
  // two stages log the same text, which is why the log is cleared on every pass.
  const StageCase stages[] = {
      {"/Stone0", "/Stone1", 1, 0, {638.78f, 7.6f, -145.77f}, {550.6304f, 556.2758f, 5.751059f}, 0, 4, -5, "1"},
      {"/Stone1", "/Stone2", 2, 1, {646.49f, 7.6f, -172.38f}, {585.8765f, 550.0803f, 5.751059f}, 5, 8, -3, "2"},
      {"/Stone2", "", -1, 2, {615.6f, 7.6f, -227.33f}, {584.4374f, 676.1397f, 5.751059f}, 9, 13, -3, "2"},
  };
  auto marker = [&](int i) { return get<HudMarker>("/Stone" + std::to_string(i)).shown; };
  for (int k = 0; k < 3; ++k) {
    const StageCase& s = stages[k];
    SCOPED_TRACE(s.stone);
    game.clearLog();
    game.triggerStay("/StoneTool", s.stone);
    game.seconds(5.6 + 3.02);  // the break, then the slowest water tween
    EXPECT_EQ(breakstones::count, k + 1);
    // An empty path marks the last stage, after which no stone is left to make breakable.
    if (*s.nextCollider) {
      const SceneObject& next = at(s.nextCollider);
      // Stone1 carries a mesh collider and Stone2 a box collider; the casts give both branches the
      // common type the conditional needs.
      Component* c = k == 0 ? static_cast<Component*>(next.getComponent<MeshCollider>())
                            : static_cast<Component*>(next.getComponent<BoxCollider>());
      ASSERT_NE(c, nullptr);
      EXPECT_TRUE(c->enabled());
    }
    if (s.shown >= 0) {
      EXPECT_TRUE(marker(s.shown));
    }
    EXPECT_FALSE(marker(s.hidden));
    EXPECT_VEC3_NEAR(at("/Water").localPosition(), s.waterPosition, 1e-2f);
    EXPECT_VEC3_NEAR(at("/Water").localScale(), s.waterScale, 1e-2f);
    EXPECT_TRUE(sameRotation(at("/Water"), {90.00001f, 0, -30}));
    for (int x = 0; x < 14; ++x) {
      const float y = at("/Extras/X" + std::to_string(x)).localPosition().y;
      // Extras in the range must have moved and later ones must still be at 0. Earlier ones are
      // compared with their own reading, so any height passes. In the second stage X5 to X8 are
      // expected at -3, X9 to X13 at 0, and X0 to X4 are left open.
      const float expected = x >= s.firstExtra && x <= s.lastExtra ? s.extraY : x > s.lastExtra ? 0.0f : y;
      EXPECT_NEAR(y, expected, 1e-4f) << "extra " << x;
    }
    EXPECT_TRUE(game.logged(s.log));
    EXPECT_EQ(flag("StoneToolDone"), k == 2);
  }

  // A fourth break only counts.
  game.clearLog();
  // Lowered so that the final check proves the fourth break raises it again, although the water
  // stays where it is and no stage text is logged.
  off("StoneToolDone");
  const Vec3 water = at("/Water").localPosition();
  game.triggerStay("/StoneTool", "/Stone0");
  game.seconds(5.6 + 3.02);
  EXPECT_EQ(breakstones::count, 4);
  EXPECT_VEC3_NEAR(at("/Water").localPosition(), water, 1e-5f);
  EXPECT_TRUE(marker(2) == false && marker(1) == false && marker(0) == false);
  EXPECT_FALSE(game.logged("2"));
  EXPECT_TRUE(flag("StoneToolDone"));
}

// ---------------------------------------------------------------- fractured walls

class WallTest : public MissionTest {
 protected:
  physics::PhysicsModule physics;  // after the game: it joins the game's engine

  // Every level here uses the same walls.json, so the stored number alone tells them apart. It is
  // set before the load so that anything reading it while the scene starts sees the right level.
  void start(int level) {
    Preferences::Instance().Level(level);
    load("walls.json");
  }
  // Chunks of both walls that have no Rigidbody yet, which is how a chunk still in place is told
  // from a loose one. The scene owns them; the pointers are only borrowed.
  std::vector<WallChunk*> attachedChunks() {
    std::vector<WallChunk*> out;
    for (const char* wall : {"/Wall", "/WallB"}) {
      SceneObject& w = at(wall);
      for (int i = 0; i < w.childCount(); ++i)
        if (!w.child(i)->getComponent<Rigidbody>())
          if (auto* chunk = w.child(i)->getComponent<WallChunk>()) out.push_back(chunk);
    }
    return out;
  }
  // Counts from the scene itself, independently of WallChunk::count, so the two can be checked
  // against each other.
  int looseChunks() {
    int n = 0;
    for (const char* wall : {"/Wall", "/WallB"})
      for (int i = 0; i < at(wall).childCount(); ++i)
        if (at(wall).child(i)->getComponent<Rigidbody>()) ++n;
    return n;
  }
  // Sends the ram along z at 6 units a second and lets physics run for 1.5 s; how many chunks this
  // loosens isn't fixed, so callers count them.
  void ram() {
    get<Rigidbody>("/Ram").setVelocity({0, 0, 6});
    game.seconds(1.5);
  }
};

// The level total and the sound each wall level plays.
struct WallCase {
  int level;
  int chunks;
  const char* sound;
};

class WallLevelTest : public WallTest, public ::testing::WithParamInterface<WallCase> {};

// Real collisions loosen the first chunks and direct hook calls supply the rest. If the ram frees
// 20 in level 10, the bar reads 20/95, 74 calls bring the count to 94 with the level still open,
// and the last call makes 95 and completes it.
TEST_P(WallLevelTest, LooseChunksFillTheBarAndCompleteAtTheLevelsTotal) {
  const WallCase& c = GetParam();
  start(c.level);
  EXPECT_EQ(WallChunk::count, 0);
  // Level 10 needs 95 chunks and this wall holds 60, so at least 35 must come from /WallB.
  EXPECT_EQ(at("/Wall").childCount(), 60);
  ram();
  const int loose = looseChunks();
  ASSERT_GT(loose, 4);
  EXPECT_EQ(WallChunk::count, loose);
  EXPECT_NEAR(fill(), static_cast<float>(loose) / c.chunks, 1e-4f);
  EXPECT_TRUE(get<AudioSource>(c.sound).isPlaying());
  EXPECT_FALSE(levelComplete());

  // The rest break loose by the hook, as the package calls it, up to one short of the total.
  std::vector<WallChunk*> rest = attachedChunks();
  // Guards the indexing below, which reaches up to rest[c.chunks - loose - 1].
  ASSERT_GE(static_cast<int>(rest.size()), c.chunks - loose);
  for (int i = 0; i < c.chunks - loose - 1; ++i) rest[i]->onChunkDetached(rest[i]->object());
  game.frames(1);
  EXPECT_FALSE(levelComplete());
  rest[c.chunks - loose - 1]->onChunkDetached(rest[c.chunks - loose - 1]->object());
  game.frames(1);
  EXPECT_EQ(WallChunk::count, c.chunks);
  EXPECT_NEAR(fill(), 1.0f, 1e-4f);
  EXPECT_TRUE(levelComplete());
}

INSTANTIATE_TEST_SUITE_P(Levels, WallLevelTest,
                         ::testing::Values(WallCase{6, 60, "/GM/WallBreak"}, WallCase{10, 95, "/GM/Crash"}),
                         [](const auto& test) { return "level" + std::to_string(test.param.level); });

// Chunks must really come loose here; without that check the zero count, empty bar and silent
// sound would also hold if the ram had missed.
TEST_F(WallTest, ChunksInOtherLevelsChangeNothing) {
  start(3);
  ram();
  EXPECT_GT(looseChunks(), 0);
  EXPECT_EQ(WallChunk::count, 0);
  EXPECT_NEAR(fill(), 0.0f, 1e-6f);
  EXPECT_FALSE(get<AudioSource>("/GM/WallBreak").isPlaying());
}

// ---------------------------------------------------------------- drilling with real contact

class DrillContactTest : public MissionTest {
 protected:
  physics::PhysicsModule physics;  // after the game: it joins the game's engine
  void SetUp() override { load("drill_contact.json"); }
};

// Here physics finds the contact instead of a triggerStay call. It begins within the first 0.2 s,
// so the break is due by 5.2 s and its count between 5.5 and 5.7 s.
TEST_F(DrillContactTest, TheBreakKeepsAllowcountThoughItRemovesTheCollider) {
  game.seconds(0.2);
  EXPECT_EQ(read("/Arm/Tool", "BreakMountain", "allow"), true);  // the rock sits in the tool
  game.seconds(5.0);
  ASSERT_TRUE(at("/Rock0/Pieces").activeSelf());
  EXPECT_EQ(at("/Rock0").getComponent<BoxCollider>(), nullptr);
  game.seconds(0.2);  // the removal has gone through the physics steps
  // At 5.4 s the break has happened but its count is still pending: allow has dropped with the
  // collider, while allowcount must hold until the count arrives.
  EXPECT_EQ(read("/Arm/Tool", "BreakMountain", "allow"), false);
  EXPECT_EQ(read("/Arm/Tool", "BreakMountain", "allowcount"), true);
  game.seconds(0.5);
  EXPECT_EQ(BreakMountain::count, 1);
}

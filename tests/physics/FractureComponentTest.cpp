// Walls of chunks: split at load, broken by hard hits, hooks once per chunk, old chunks go.
#include <gtest/gtest.h>

#include <set>

#include "PhysicsGame.h"
#include "platform/FracturedObject.h"
#include "platform/MeshRenderer.h"
#include "platform/Rigidbody.h"

namespace {

// A chunk counts as loose once it has a Rigidbody of its own. It stays a child of the wall until
// it is removed, so removed chunks are no longer counted.
int looseChunks(SceneObject& wall) {
  int n = 0;
  for (int i = 0; i < wall.childCount(); ++i) {
    if (wall.child(i)->getComponent<Rigidbody>()) ++n;
  }
  return n;
}

}  // namespace

TEST(FracturedWall, SplitsIntoItsChunksWithRenderersAndColliders) {
  PhysicsGame g("physics/wall.json");
  // The wall is split during the first frame; before it there are no children to look at.
  g.frames(1);
  SceneObject& wall = g.object("/Wall");
  ASSERT_EQ(wall.childCount(), 60);
  EXPECT_EQ(ChunkProbe::created, 60);
  // The whole wall must stop being drawn, or it would cover its own chunks.
  EXPECT_FALSE(wall.getComponent<MeshRenderer>()->enabled());
  SceneObject& chunk = *wall.child(0);
  EXPECT_EQ(chunk.name(), "Chunk 0");
  EXPECT_EQ(chunk.tag(), "Wall");
  ASSERT_NE(chunk.getComponent<MeshRenderer>(), nullptr);
  EXPECT_EQ(chunk.getComponent<MeshRenderer>()->color, Color(0.7f, 0.6f, 0.5f, 1.0f));
  g.seconds(2.0);
  EXPECT_EQ(looseChunks(wall), 0);  // standing still on its own
}

TEST(FracturedWall, HardHitBreaksChunksLooseAndCallsTheHookOncePerChunk) {
  PhysicsGame g("physics/wall.json");
  g.frames(1);
  g.component<Rigidbody>("/Ram").setVelocity({0, 0, 6});
  g.seconds(1.5);
  SceneObject& wall = g.object("/Wall");
  // Read at 1.5 s, before the removal delay can have taken any chunk away, so the number still
  // matches the hook calls.
  const int loose = looseChunks(wall);
  EXPECT_GT(loose, 4);
  EXPECT_EQ(static_cast<int>(ChunkProbe::detached.size()), loose);
  EXPECT_EQ(static_cast<int>(WallProbe::detached.size()), loose);
  // A set drops duplicates, so equal sizes mean that no chunk was reported twice.
  EXPECT_EQ(std::set<std::string>(WallProbe::detached.begin(), WallProbe::detached.end()).size(),
            WallProbe::detached.size());

  g.seconds(3.0);  // past the two-second removal delay
  EXPECT_EQ(wall.childCount(), 60 - static_cast<int>(WallProbe::detached.size()));
}

TEST(FracturedWall, SoftPushBreaksNothing) {
  PhysicsGame g("physics/wall.json");
  g.frames(1);
  g.object("/Ram").setPosition({0, 1.5f, 8.6f});
  g.component<Rigidbody>("/Ram").setVelocity({0, 0, 0.2f});
  g.seconds(3.0);
  // Without this check the test would also pass if the ram never touched the wall.
  EXPECT_NEAR(g.object("/Ram").position().z, 8.72f, 0.05f);  // it got there and stopped
  EXPECT_EQ(looseChunks(g.object("/Wall")), 0);
  EXPECT_TRUE(WallProbe::detached.empty());
}

TEST(FracturedWall, KeptChunksStayAfterTheDelay) {
  PhysicsGame g("physics/wall.json");
  // Set before the first frame, ahead of the split. Five seconds is well past the removal delay,
  // so all 60 chunks must still be children although some are loose.
  g.component<FracturedObject>("/Wall").keepChunks = true;
  g.frames(1);
  g.component<Rigidbody>("/Ram").setVelocity({0, 0, 6});
  g.seconds(5.0);
  EXPECT_EQ(g.object("/Wall").childCount(), 60);
  EXPECT_GT(looseChunks(g.object("/Wall")), 0);
}

TEST(FracturedWall, ChunksAboveALooseOneComeDownWithIt) {
  PhysicsGame g("physics/wall.json");
  g.frames(1);
  // A low, fast block knocks out the bottom row only.
  SceneObject& ram = g.object("/Ram");
  ram.setLocalScale({1, 0.2f, 1});
  ram.setPosition({0, 0.25f, 7});
  g.component<Rigidbody>("/Ram").setVelocity({0, 0, 8});
  g.seconds(1.0);
  int high = 0;
  for (const std::string& name : WallProbe::detached) {
    // The lookup may find nothing, so the pointer is tested before use. Chunks counted here lie
    // above the bottom of the wall and came down for want of support.
    SceneObject* c = g.object("/Wall").findChild(name);
    if (c && c->localPosition().y > 0.5f) ++high;
  }
  EXPECT_GT(high, 0);
}

class WallSize : public ::testing::TestWithParam<int> {};

// The count must be exact even when it does not divide evenly: 7 is prime, and 1 leaves the wall
// in one piece.
TEST_P(WallSize, HoldsExactlyItsChunkCount) {
  PhysicsGame g("physics/wall.json");
  g.component<FracturedObject>("/Wall").chunks = GetParam();
  g.frames(1);
  EXPECT_EQ(g.object("/Wall").childCount(), GetParam());
}

INSTANTIATE_TEST_SUITE_P(Counts, WallSize, ::testing::Values(1, 7, 60, 95));

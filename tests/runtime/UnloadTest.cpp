// Freeing many objects at once (a scene change, many destroys in one frame) runs every hook
// once, leaves the survivors' lists right and frees exactly what was doomed.
#include <algorithm>

#include "Probe.h"
#include "support/TestGame.h"

namespace {
// Compares whole entries. Probes without a label log under their object's name, so objects that
// share a name are counted together.
int count(const std::string& call) {
  return static_cast<int>(std::count(Probe::calls.begin(), Probe::calls.end(), call));
}
}  // namespace

TEST(Unload, ASceneChangeDestroysEveryRootOnceAndKeepsPersistentOnes) {
  TestGame game({Probe::registerIt});
  std::string objects;
  // Builds 500 roots with one child each; the comma goes in front of every entry but the first, as
  // JSON allows no trailing one.
  for (int i = 0; i < 500; ++i)
    objects +=
        std::string(i ? "," : "") +
        R"({"name":"R","components":[{"type":"Probe"}],"children":[{"name":"C","components":[{"type":"Probe"}]}]})";
  game.loadJson(R"({"name":"Many","objects":[)" + objects + "]}");
  SceneObject& kept = SceneObject::create("Kept");
  SceneObject::dontDestroyOnLoad(kept);
  // 500 roots, their 500 children and Kept make 1001.
  ASSERT_EQ(game.engine().world().objectCount(), 1001u);
  // Leaves only the hooks that the scene change causes; a total above 500 would mean that a hook
  // ran twice.
  Probe::calls.clear();
  game.loadJson(R"({"name":"Next","objects":[{"name":"New"}]})");
  EXPECT_EQ(count("R.onDestroy"), 500);
  EXPECT_EQ(count("C.onDestroy"), 500);
  EXPECT_EQ(count("R.onDisable"), 500);
  // Kept and New are what remains.
  EXPECT_EQ(game.engine().world().objectCount(), 2u);
  EXPECT_EQ(game.engine().world().roots().size(), 2u);
  EXPECT_NE(SceneObject::findByPath("/Kept"), nullptr);
  EXPECT_NE(SceneObject::findByPath("/New"), nullptr);
}

// B is doomed twice, by its own destroy and by its parent's, yet its hooks must run once whichever
// comes first.
TEST(Unload, ParentAndChildDestroyedInOneFrameInEitherOrder) {
  for (const bool childFirst : {true, false}) {
    TestGame game({Probe::registerIt});
    game.loadJson(R"({"name":"S","objects":[{"name":"P","children":[
        {"name":"A","components":[{"type":"Probe"}],"children":[{"name":"B","components":[{"type":"Probe"}]}]},
        {"name":"Stay"}]}]})");
    SceneObject& a = game.object("/P/A");
    SceneObject& b = game.object("/P/A/B");
    Probe::calls.clear();
    if (childFirst) {
      SceneObject::destroy(b);
      SceneObject::destroy(a);
    } else {
      SceneObject::destroy(a);
      // No frame has run since A was destroyed, so the reference to B still names a live object.
      SceneObject::destroy(b);
    }
    game.frames(1);
    EXPECT_EQ(count("A.onDestroy"), 1) << childFirst;
    EXPECT_EQ(count("B.onDestroy"), 1) << childFirst;
    // The parent's child list must close up around the gap, leaving Stay at index 0.
    EXPECT_EQ(game.object("/P").childCount(), 1) << childFirst;
    EXPECT_EQ(game.object("/P").child(0)->name(), "Stay");
    // P and Stay are left.
    EXPECT_EQ(game.engine().world().objectCount(), 2u) << childFirst;
  }
}

// The component lifecycle across several objects, switching on and off, and destruction.
#include <algorithm>

#include "Probe.h"
#include "support/TestGame.h"

namespace {
EngineConfig fixtureAssets() {
  EngineConfig c;
  c.assetsDir = TestGame::fixturePath("runtime");
  return c;
}

// Keeps the calls in the order they were made. The dot belongs to the prefix, so that label "A"
// doesn't also match a longer label starting with A.
std::vector<std::string> callsOf(const std::string& label) {
  std::vector<std::string> out;
  for (const auto& c : Probe::calls)
    if (c.rfind(label + ".", 0) == 0) out.push_back(c);
  return out;
}

class Lifecycle : public ::testing::Test {
 protected:
  // The list is static and outlives a test, so calls from the test before must go. The game is
  // already built by now, but no scene is loaded yet.
  void SetUp() override { Probe::calls.clear(); }
  TestGame game{{Probe::registerIt}, fixtureAssets()};
};
}  // namespace

TEST_F(Lifecycle, AwakeAndEnableRunForEveryActiveObjectBeforeAnyStart) {
  game.loadFile("runtime/yard.json");
  game.frames(1);
  const auto& calls = Probe::calls;
  auto firstStart =
      std::find_if(calls.begin(), calls.end(), [](const std::string& s) { return s.ends_with(".start"); });
  ASSERT_NE(firstStart, calls.end());
  for (const std::string label : {"A", "B", "C", "crate"}) {
    auto awake = std::find(calls.begin(), calls.end(), label + std::string(".awake"));
    // Both iterators point into the same list, so the smaller one was called earlier. A missing
    // awake gives end(), which fails the comparison too.
    EXPECT_LT(awake, firstStart) << label;
  }
  EXPECT_EQ(callsOf("A"), (std::vector<std::string>{"A.awake", "A.onEnable", "A.start", "A.update"}));
  EXPECT_TRUE(callsOf("Off").empty()) << "an inactive object is not awoken";
}

TEST_F(Lifecycle, SwitchingOnLaterRunsAwakeEnableAndStartBeforeItsFirstUpdate) {
  game.loadFile("runtime/yard.json");
  game.frames(2);
  game.object("/Off").setActive(true);
  game.frames(1);
  EXPECT_EQ(callsOf("Off"), (std::vector<std::string>{"Off.awake", "Off.onEnable", "Off.start", "Off.update"}));
  // Off and on without a frame between: both calls come at once, and awake and start are not
  // repeated, so four calls become six.
  game.object("/Off").setActive(false);
  game.object("/Off").setActive(true);
  EXPECT_EQ(callsOf("Off").size(), 6u);
  EXPECT_EQ(callsOf("Off")[4], "Off.onDisable");
  EXPECT_EQ(callsOf("Off")[5], "Off.onEnable");
}

TEST_F(Lifecycle, SwitchingAParentOffDisablesItsChildrenAndKeepsTheirOwnSwitch) {
  game.loadFile("runtime/yard.json");
  game.frames(1);
  SceneObject& b = game.object("/B");
  SceneObject& child = game.object("/B/Child");
  b.setActive(false);
  EXPECT_TRUE(child.activeSelf());
  EXPECT_FALSE(child.activeInHierarchy());
  // C is the label of the probe on /B/Child. It hears of the switch although only its parent was
  // touched.
  EXPECT_EQ(callsOf("C").back(), "C.onDisable");
  b.setActive(true);
  EXPECT_TRUE(child.activeInHierarchy());
}

TEST_F(Lifecycle, DestroyHappensAtTheEndOfTheFrame) {
  game.loadFile("runtime/yard.json");
  game.frames(1);
  SceneObject& b = game.object("/B");
  SceneObject::destroy(b);
  // The mark is set at once, while onDestroy waits for the end of the frame. After that frame b
  // refers to a freed object, so the test looks by path instead.
  EXPECT_TRUE(b.isDestroyed());
  EXPECT_NE(callsOf("C").back(), "C.onDestroy") << "still there until the frame ends";
  game.frames(1);
  EXPECT_EQ(SceneObject::findByPath("/B"), nullptr);
  EXPECT_EQ(callsOf("C").back(), "C.onDestroy");
  EXPECT_EQ(callsOf("B").back(), "B.onDestroy");
}

TEST_F(Lifecycle, SceneFieldsReferencesAndPrefabOverridesAreLoaded) {
  game.loadFile("runtime/yard.json");
  Probe& a = game.component<Probe>("/A");
  // References are checked by address: they must lead to the very objects in the world, not to
  // equal ones.
  EXPECT_EQ(a.peer, &game.component<Probe>("/B"));
  EXPECT_EQ(a.other, &game.object("/B/Child"));
  Probe& crate = game.component<Probe>("/Crate1");
  EXPECT_EQ(crate.number, 9) << "keys beside a prefab override its fields";
  EXPECT_EQ(crate.label, "crate");
  EXPECT_EQ(crate.other, &game.object("/Crate1/Lid")) << "./ paths start at the prefab instance";
  EXPECT_EQ(game.object("/Crate1").tag(), "Stone");
  EXPECT_EQ(game.object("/Crate1").localPosition(), Vec3(5, 0, 0));
}

TEST_F(Lifecycle, EventListsCallOperationsAndObjectSwitchesInOrder) {
  game.loadFile("runtime/yard.json");
  game.frames(1);
  game.component<Probe>("/A").events.invoke();
  // Invoking the list on A changes two other objects: it sets the number on B and switches B's
  // child off.
  EXPECT_EQ(game.component<Probe>("/B").number, 5);
  EXPECT_FALSE(game.object("/B/Child").activeSelf());
}

TEST_F(Lifecycle, ReparentingKeepsTheWorldPose) {
  game.loadFile("runtime/yard.json");
  SceneObject& lid = game.object("/Crate1/Lid");
  const Vec3 before = lid.position();
  // The local pose has to change for this, as the lid now hangs under a parent in another place;
  // the small tolerance allows for float rounding.
  lid.setParent(&game.object("/B"));
  EXPECT_EQ(lid.path(), "/B/Lid");
  EXPECT_NEAR(glm::distance(lid.position(), before), 0.0f, 1e-4f);
}

TEST_F(Lifecycle, FindsObjectsAndComponentsByNameAndType) {
  game.loadFile("runtime/yard.json");
  EXPECT_EQ(SceneObject::find("Lid"), &game.object("/Crate1/Lid"));
  // The four are A, B, C and crate; passing true adds the one on the inactive /Off.
  EXPECT_EQ(SceneObject::findObjectsOfType<Probe>().size(), 4u) << "the inactive one is not found";
  EXPECT_EQ(SceneObject::findObjectsOfType<Probe>(true).size(), 5u);
}

TEST_F(Lifecycle, ObjectsKeptAcrossSceneLoadsSurvive) {
  game.loadFile("runtime/yard.json");
  SceneObject::dontDestroyOnLoad(game.object("/B"));
  game.loadFile("runtime/yard.json");
  int bs = 0;
  // Counted over the roots, because a lookup by path gives one object and could not tell two of
  // the same name apart.
  for (SceneObject* r : game.engine().world().roots()) bs += r->name() == "B";
  EXPECT_EQ(bs, 2) << "the kept B and the new scene's B";
}

TEST_F(Lifecycle, AKeptPointerKnowsWhenItsObjectIsGone) {
  game.loadFile("runtime/yard.json");
  SceneObject* b = &game.object("/B");
  SceneObject* child = &game.object("/B/Child");
  EXPECT_TRUE(SceneObject::alive(b));
  SceneObject::destroy(*b);
  // The child was never passed to destroy and no frame has run since, so the mark must spread down
  // the tree at once.
  EXPECT_FALSE(SceneObject::alive(child)) << "marked with its parent";
  game.frames(1);
  EXPECT_FALSE(SceneObject::alive(b)) << "freed, and still safe to ask";
  EXPECT_FALSE(SceneObject::alive(nullptr));
}

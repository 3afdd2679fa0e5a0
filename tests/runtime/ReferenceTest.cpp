// References held in component fields never outlive their objects: when an object or a
// component is freed, every field that pointed at it reads as missing.
#include <nlohmann/json.hpp>

#include "Probe.h"
#include "support/TestGame.h"

namespace {
// Holder refers to Target as an object, a component, a list entry and an event target, by paths
// that name objects further down the file. Keeper is the control whose references must survive,
// and Part shows whether a child's death is noticed too.
const char* kScene = R"({ "name": "Refs", "objects": [
  { "name": "Holder", "components": [ { "type": "Probe", "label": "H", "other": "/Target", "peer": "/Target",
      "list": ["/Target", "/Keeper", "/Target/Part"],
      "events": [ { "target": "/Target", "call": "Probe.ping" }, { "target": "/Keeper", "call": "Probe.ping" } ] } ] },
  { "name": "Target", "components": [ { "type": "Probe", "label": "T" } ],
    "children": [ { "name": "Part" } ] },
  { "name": "Keeper", "components": [ { "type": "Probe", "label": "K" } ] } ] })";

// A field as the driver reads it.
nlohmann::json fieldOf(Probe& p, const char* field) {
  nlohmann::json out;
  // The lookup result is used directly, so the name must be one that Probe::describe registers.
  p.classInfo().findField(field)->encode(p, out);
  return out;
}

class References : public ::testing::Test {
 protected:
  void SetUp() override {
    Probe::calls.clear();
    game.loadJson(kScene);
    game.frames(1);
  }
  Probe& holder() { return game.component<Probe>("/Holder"); }
  TestGame game{{Probe::registerIt}};
};
}  // namespace

TEST_F(References, DestroyingAnObjectClearsEveryFieldThatPointedAtItOrItsChildren) {
  SceneObject::destroy(game.object("/Target"));
  game.frames(1);
  EXPECT_EQ(holder().other, nullptr);
  EXPECT_EQ(holder().peer, nullptr) << "a component reference dies with its object";
  EXPECT_TRUE(fieldOf(holder(), "other").is_null());
  ASSERT_EQ(holder().list.size(), 3u) << "a list keeps its length";
  EXPECT_EQ(holder().list[0], nullptr);
  EXPECT_EQ(holder().list[1], &game.object("/Keeper"));
  EXPECT_EQ(holder().list[2], nullptr) << "a child dies with its parent";
  EXPECT_EQ(fieldOf(holder(), "list"), nlohmann::json::parse(R"([null, "/Keeper", null])"));
  EXPECT_EQ(holder().events.calls[0].target, nullptr);
}

TEST_F(References, AnEventListSkipsAFreedTargetAndRunsTheRest) {
  SceneObject::destroy(game.object("/Target"));
  game.frames(1);
  // Drops the hooks noted while loading and destroying, so the log holds only what the event list
  // runs.
  Probe::calls.clear();
  holder().events.invoke();
  EXPECT_EQ(Probe::calls, (std::vector<std::string>{"K.ping"}));
}

TEST_F(References, DestroyingOnlyAComponentClearsReferencesToItButNotToItsObject) {
  // This destroys the Probe and leaves its object alive. Holder's "other" and "peer" were both
  // read from "/Target", but one holds the object and the other the component, so only "peer" may
  // become null.
  SceneObject::destroy(game.component<Probe>("/Target"));
  game.frames(1);
  EXPECT_EQ(holder().peer, nullptr);
  EXPECT_EQ(holder().other, &game.object("/Target"));
}

TEST_F(References, AReferenceFromAKeptObjectIntoTheOldSceneIsClearedByASceneChange) {
  // Holder outlives the scene change while Target and Keeper do not, which leaves its fields
  // pointing at freed objects unless they are cleared.
  SceneObject::dontDestroyOnLoad(game.object("/Holder"));
  game.loadJson(R"({ "name": "Next", "objects": [ { "name": "Target" } ] })");
  game.frames(1);
  EXPECT_EQ(holder().other, nullptr) << "the new /Target is another object";
  // Entry 1 was Keeper, which went with the old scene even though nothing destroyed it by name.
  EXPECT_EQ(holder().list[1], nullptr);
  EXPECT_TRUE(fieldOf(holder(), "peer").is_null());
}

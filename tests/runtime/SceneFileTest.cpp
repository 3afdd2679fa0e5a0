// A bad scene file never loads half; the error names the file, the JSON path and what was expected.
#include "Probe.h"
#include "support/TestGame.h"

namespace {
// errorPart is matched as a substring of the message, and what only labels a failing case.
struct BadScene {
  const char* what;
  const char* json;
  const char* errorPart;
};

// Indices in the expected paths count from 0, so objects[0].components[0].speeed is the misspelled
// key in the first component of the first object. The event case checks only the end of its
// message, and the truncated document expects no path because it cannot be parsed at all.
const BadScene kBadScenes[] = {
    {"unknown component", R"({"name":"S","objects":[{"name":"A","components":[{"type":"Nope"}]}]})",
     "objects[0].components[0].type: a known component type, not \"Nope\""},
    {"unknown field", R"({"name":"S","objects":[{"name":"A","components":[{"type":"Probe","speeed":2}]}]})",
     "objects[0].components[0].speeed: a field of Probe, not \"speeed\""},
    {"wrong value type", R"({"name":"S","objects":[{"name":"A","components":[{"type":"Probe","number":"x"}]}]})",
     "objects[0].components[0].number: an integer, not string"},
    {"bad vector", R"({"name":"S","objects":[{"name":"A","position":[1,2]}]})", "objects[0].position: [x, y, z]"},
    {"missing object", R"({"name":"S","objects":[{"name":"A","components":[{"type":"Probe","other":"/Ghost"}]}]})",
     "objects[0].components[0].other: an object at \"/Ghost\""},
    {"reference without the component",
     R"({"name":"S","objects":[{"name":"A","components":[{"type":"Probe","peer":"/B"}]},{"name":"B"}]})",
     "objects[0].components[0].peer: a Probe on \"/B\""},
    {"missing prefab", R"({"name":"S","objects":[{"prefab":"prefabs/none.json"}]})",
     "objects[0].prefab: an existing prefab"},
    {"bad event call",
     R"({"name":"S","objects":[{"name":"A","components":[{"type":"Probe","events":[{"target":"/A","call":"Probe.fly"}]}]}]})",
     "an operation Probe.fly taking no argument"},
    {"unknown object key", R"({"name":"S","objects":[{"name":"A","colour":1}]})",
     "objects[0]: a known field, not \"colour\""},
    {"not JSON", R"({"name":"S", "objects": [)", "not valid JSON"},
};

class SceneFile : public ::testing::TestWithParam<BadScene> {};
}  // namespace

// A good scene is loaded first, so that a refused file can be seen to leave it untouched. The bad
// file must fail as a whole, even where some of its objects are valid.
TEST_P(SceneFile, IsRefusedWithFilePathAndExpectation) {
  TestGame game({Probe::registerIt});
  game.loadJson(R"({"name":"Before","objects":[{"name":"Kept"}]})");
  const BadScene& c = GetParam();
  const std::string error = game.tryLoadJson(c.json);
  EXPECT_NE(error.find("inline-scene.json"), std::string::npos) << error;
  EXPECT_NE(error.find(c.errorPart), std::string::npos) << c.what << ": " << error;
  EXPECT_NE(SceneObject::findByPath("/Kept"), nullptr) << "the running scene stays";
  EXPECT_EQ(SceneObject::findByPath("/A"), nullptr) << "nothing of the bad file is loaded";
  // The count also catches leftovers that are not named A, such as the B in the case of a
  // reference without its component.
  EXPECT_EQ(game.engine().world().objectCount(), 1u);
}

// The test runs once for each row of the table, so adding a row there is enough to add a case.
INSTANTIATE_TEST_SUITE_P(Cases, SceneFile, ::testing::ValuesIn(kBadScenes));

TEST(SceneFileOps, DriverStyleCallsDecodeArgumentsByOperation) {
  TestGame game({Probe::registerIt});
  game.loadJson(R"({"name":"S","objects":[{"name":"A","components":[{"type":"Probe"}]},{"name":"B"}]})");
  Probe& p = game.component<Probe>("/A");
  const ClassInfo& info = p.classInfo();
  // Operations are found by name and argument count together: twice takes one int, so a lookup
  // with one argument succeeds and one with none finds nothing.
  EXPECT_NE(info.findOp("twice", 1), nullptr);
  EXPECT_EQ(info.findOp("twice", 0), nullptr);
  EXPECT_NE(info.findClassField("counter"), nullptr);
}

// The field refers to a child of the object being copied. Copying the bare pointer would leave the
// copy tied to the original's Lid, so the reference has to be moved to the matching child in the
// copy, while the plain number is carried over as it is.
TEST(SceneFileOps, CopiesOfAnObjectPointIntoTheCopy) {
  TestGame game({Probe::registerIt});
  game.loadJson(R"({"name":"S","objects":[{"name":"A","components":[{"type":"Probe","other":"/A/Lid","number":3}],
                   "children":[{"name":"Lid"}]}]})");
  SceneObject* copy = SceneObject::instantiate(game.object("/A"));
  ASSERT_NE(copy, nullptr);
  Probe* p = copy->getComponent<Probe>();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->number, 3);
  EXPECT_EQ(p->other, copy->findChild("Lid"));
}

TEST(SceneFileOps, OnlyOrdinaryFilesAreRead) {
  TestGame game;
  // This device yields bytes without end, so the kind of file has to be checked before reading; a
  // reader waiting for the end would never return.
  EXPECT_NE(game.tryLoadFile("/dev/zero").find("/dev/zero: not a regular file"), std::string::npos);
  // A folder gets the same answer as a device, while a path that does not exist gets a different
  // one.
  EXPECT_NE(game.tryLoadFile(game.dataDir().string()).find("not a regular file"), std::string::npos);
  EXPECT_NE(game.tryLoadFile("/no/such/scene.json").find("cannot be read"), std::string::npos);
}

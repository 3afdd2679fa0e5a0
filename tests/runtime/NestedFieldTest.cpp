// Fields kept inside member records, member arrays of records, or behind a getter/setter pair
// keep flat scene-file names: a scene file loads into them, the driver reads and writes them,
// and a copy of the object carries them, references included.
#include <array>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/driver/Driver.h"
#include "platform/Registry.h"
#include "platform/SceneObject.h"
#include "support/TestGame.h"

using nlohmann::json;

namespace {

struct Part {
  SceneObject* node = nullptr;
  float speed = 0.0f;
  Vec3 end{0.0f};
};

// Two parts in an array, one more as a member record, and a level kept within 0...10.
class Linkage : public Component {
 public:
  std::array<Part, 2> parts;
  Part hubPart;

  int level() const { return level_; }
  void setLevel(int level) { level_ = level < 0 ? 0 : (level > 10 ? 10 : level); }
  SceneObject* anchor() const { return hubPart.node; }
  void setAnchor(SceneObject* node) { hubPart.node = node; }
  std::vector<SceneObject*> nodes() const { return {parts[0].node, parts[1].node}; }
  void setNodes(std::vector<SceneObject*> nodes) { parts[0].node = nodes.at(0); }

  static void describe(ClassBuilder<Linkage>& c) {
    c.field("node_Left", &Linkage::parts, 0, &Part::node)
        .field("speed_Left", &Linkage::parts, 0, &Part::speed)
        .field("end_Left", &Linkage::parts, 0, &Part::end)
        .field("node_Right", &Linkage::parts, 1, &Part::node)
        .field("speed_Right", &Linkage::parts, 1, &Part::speed)
        .field("hub", &Linkage::hubPart, &Part::node)
        .field("hubSpeed", &Linkage::hubPart, &Part::speed)
        .field("level", &Linkage::level, &Linkage::setLevel);
  }

 private:
  int level_ = 0;
};

// A reference resolves after the whole file is read, into its place in the component; a
// getter/setter pair has no such place, so the registry refuses to bind a reference that way.
template <class B>
concept BindsReferenceAccessor = requires(B& b) {
  b.field("anchor", &Linkage::anchor, &Linkage::setAnchor);
};
template <class B>
concept BindsReferenceListAccessor = requires(B& b) {
  b.field("nodes", &Linkage::nodes, &Linkage::setNodes);
};
static_assert(!BindsReferenceAccessor<ClassBuilder<Linkage>>);
static_assert(!BindsReferenceListAccessor<ClassBuilder<Linkage>>);
static_assert(requires(ClassBuilder<Linkage> & b) { b.field("level", &Linkage::level, &Linkage::setLevel); });

void registerLinkage(Registry& registry) { registry.add<Linkage>("Linkage"); }

class NestedFields : public ::testing::Test {
 protected:
  void SetUp() override { game.loadFile("runtime/nested_fields.json"); }
  Linkage& rig() { return game.component<Linkage>("/Rig"); }
  json ask(const json& command) { return json::parse(driver.handle(command.dump())); }
  json get(const char* field) {
    return ask({{"cmd", "get"}, {"object", "/Rig"}, {"component", "Linkage"}, {"field", field}});
  }
  json set(const char* field, const json& value) {
    return ask({{"cmd", "set"}, {"object", "/Rig"}, {"component", "Linkage"}, {"field", field}, {"value", value}});
  }

  TestGame game{{registerLinkage}};
  Driver driver{game.engine()};
};

TEST_F(NestedFields, ASceneFileFillsRecordsArraysAndAccessors) {
  EXPECT_EQ(rig().parts[0].node, &game.object("/Rig/Left"));
  EXPECT_FLOAT_EQ(rig().parts[0].speed, 1.5f);
  EXPECT_EQ(rig().parts[0].end, Vec3(0, -0.5f, 1));
  EXPECT_EQ(rig().parts[1].node, &game.object("/Later")) << "an object further down the file";
  EXPECT_FLOAT_EQ(rig().parts[1].speed, 2.5f);
  EXPECT_EQ(rig().hubPart.node, &game.object("/Rig"));
  EXPECT_FLOAT_EQ(rig().hubPart.speed, 4.0f);
  EXPECT_EQ(rig().level(), 7);
}

struct DriverCase {
  const char* field;
  json value;     // written through the driver
  json readBack;  // what the driver reads afterwards
};

TEST_F(NestedFields, TheDriverReadsAndWritesThemByTheirSceneNames) {
  const DriverCase cases[] = {
      {"speed_Right", 0.75, 0.75},
      {"end_Left", {1, 2, 3}, {1.0, 2.0, 3.0}},
      {"node_Right", "/Rig/Left", "/Rig/Left"},
      {"hub", nullptr, nullptr},
      {"hubSpeed", 9, 9.0},
      {"level", 3, 3},
      {"level", 42, 10},  // through the setter, which keeps it in range
  };
  for (const DriverCase& c : cases) {
    EXPECT_EQ(set(c.field, c.value).value("ok", false), true) << c.field;
    EXPECT_EQ(get(c.field)["value"], c.readBack) << c.field;
  }
  EXPECT_FLOAT_EQ(rig().parts[1].speed, 0.75f);
  EXPECT_EQ(rig().parts[1].node, &game.object("/Rig/Left"));
  EXPECT_EQ(rig().hubPart.node, nullptr);
  EXPECT_EQ(rig().level(), 10);
}

TEST_F(NestedFields, ABadValueIsRefusedAndChangesNothing) {
  for (const char* field : {"speed_Left", "level"}) {
    const json answer = set(field, "fast");
    EXPECT_EQ(answer.value("ok", true), false) << field;
    EXPECT_TRUE(answer.contains("error")) << field;
  }
  EXPECT_FLOAT_EQ(rig().parts[0].speed, 1.5f);
  EXPECT_EQ(rig().level(), 7);
  EXPECT_FALSE(set("node_Right", "/Nowhere").value("ok", true));
  EXPECT_EQ(get("speed_Middle").value("ok", true), false) << "no such field";
}

TEST_F(NestedFields, ACopyCarriesThemAndPointsIntoItself) {
  SceneObject* copy = SceneObject::instantiate(game.object("/Rig"));
  ASSERT_NE(copy, nullptr);
  Linkage* linkage = copy->getComponent<Linkage>();
  ASSERT_NE(linkage, nullptr);
  EXPECT_EQ(linkage->parts[0].node, copy->findChild("Left"));
  EXPECT_EQ(linkage->hubPart.node, copy);
  EXPECT_EQ(linkage->parts[1].node, &game.object("/Later"));
  EXPECT_FLOAT_EQ(linkage->parts[1].speed, 2.5f);
  EXPECT_EQ(linkage->level(), 7);
}

// A record index past the array is a registration mistake, refused at once.
class OutOfRange : public Component {
 public:
  std::array<Part, 2> parts;
  static void describe(ClassBuilder<OutOfRange>& c) { c.field("speed_Third", &OutOfRange::parts, 2, &Part::speed); }
};

TEST(NestedFieldRegistration, AnIndexPastTheArrayThrows) {
  ClassInfo info;
  ClassBuilder<OutOfRange> builder(info);
  EXPECT_THROW(OutOfRange::describe(builder), std::out_of_range);
  EXPECT_TRUE(info.fields.empty());
}

}  // namespace

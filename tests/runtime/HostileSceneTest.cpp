// Scene files built to break the reader: nesting far past the limit, numbers beyond the range
// of a double or a float, huge values in error messages. Each is refused with one message and
// the running scene stays.
#include <nlohmann/json.hpp>

#include "Probe.h"
#include "engine/runtime/BoundedJson.h"
#include "engine/runtime/Limits.h"
#include "engine/runtime/SceneDirector.h"
#include "support/TestGame.h"

// A value whose decoder trusts the JSON library, as a game type's own decoder may.
struct Careless {
  int value = 0;
};
// Given a string, get<int>() throws the library's type_error instead of reporting through the
// context, so the loader has to catch it.
void decode(const Json& j, Careless& out, DecodeContext&) { out.value = j.get<int>(); }
void encode(const Careless& v, Json& out) { out = v.value; }

class CarelessReader : public Component {
 public:
  Careless careless;
  static void describe(ClassBuilder<CarelessReader>& c) { c.field("careless", &CarelessReader::careless); }
  static void registerIt(Registry& r) { r.add<CarelessReader>("CarelessReader"); }
};

namespace {

std::string repeat(const std::string& s, int n) {
  std::string out;
  out.reserve(s.size() * n);
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

// An object with `depth` levels of children below it.
std::string nestedChildren(int depth) {
  return R"({"name":"S","objects":[)" + repeat(R"({"name":"N","children":[)", depth) + R"({"name":"Leaf"})" +
         repeat("]}", depth) + "]}";
}

// Both parts go into the text unescaped: a string value must bring its own quotes, and a value may
// be broken JSON on purpose.
std::string probeWith(const std::string& field, const std::string& value) {
  return R"({"name":"S","objects":[{"name":"A","components":[{"type":"Probe",")" + field + "\":" + value + "}]}]}";
}

// One broken scene and a piece of the message that must refuse it.
struct HostileScene {
  const char* what;
  std::string json;
  const char* errorPart;
};

// The cases fail at different stages. 1e999 is too large for a double and fails as a number, while
// 1e300 is a fine double but far above the float limit of about 3.4e38, so the field refuses it.
// In the vector -3e38 still fits and 1e39 does not. The unclosed arrays are broken JSON as well,
// yet the depth message is expected, so the depth has to be judged before the missing brackets
// are.
std::vector<HostileScene> hostileScenes() {
  return {
      {"50,000 nested children", nestedChildren(50'000), "nested deeper than 256 levels"},
      {"a field of 100,000 nested arrays", probeWith("list", repeat("[", 100'000) + repeat("]", 100'000)),
       "nested deeper than 256 levels"},
      {"unclosed nesting", probeWith("list", repeat("[", 300'000)), "nested deeper than 256 levels"},
      {"a number beyond a double", probeWith("speed", "1e999"), "number overflow"},
      {"a 100,000-character unknown field", probeWith(repeat("k", 100'000), "1"), "a field of Probe, not \"kkk"},
      {"a 100,000-character reference", probeWith("other", "\"/" + repeat("o", 100'000) + "\""), "an object at \"/ooo"},
      {"a number beyond a float", probeWith("speed", "1e300"), "a number within the float range"},
      {"a vector beyond a float", R"({"name":"S","objects":[{"name":"A","position":[1,-3e38,1e39]}]})",
       "objects[0].position: a number within the float range"},
  };
}

}  // namespace

TEST(HostileScene, IsRefusedWithAMessageAndTheRunningSceneStays) {
  TestGame game({Probe::registerIt});
  game.loadJson(R"({"name":"Before","objects":[{"name":"Kept"}]})");
  for (const HostileScene& c : hostileScenes()) {
    const std::string error = game.tryLoadJson(c.json);
    EXPECT_NE(error.find(c.errorPart), std::string::npos) << c.what << ": " << error;
    // Some of these scenes carry a name of 100,000 characters, which the message must cut short.
    EXPECT_LT(error.size(), 1000u) << c.what;
    EXPECT_NE(SceneObject::findByPath("/Kept"), nullptr) << c.what;
    // Still just Kept: nothing half built from the refused scene stays in the world.
    EXPECT_EQ(game.engine().world().objectCount(), 1u) << c.what;
  }
}

TEST(HostileScene, ALibraryErrorInAFieldDecoderIsRefusedLikeAnyOther) {
  TestGame game({Probe::registerIt, CarelessReader::registerIt});
  game.loadJson(R"({"name":"Before","objects":[{"name":"Kept"}]})");
  const std::string error = game.tryLoadJson(
      R"({"name":"S","objects":[{"name":"A","components":[{"type":"CarelessReader","careless":"x"}]}]})");
  // The library's own exception text is passed on in the message.
  EXPECT_NE(error.find("type_error"), std::string::npos) << error;
  EXPECT_EQ(game.engine().world().objectCount(), 1u);
}

TEST(HostileScene, AFixtureNestedPastTheLimitIsRefused) {
  TestGame game({Probe::registerIt});
  const std::string error = game.tryLoadFile("runtime/too-deep.json");
  EXPECT_NE(error.find("too-deep.json: not valid JSON (nested deeper than 256 levels)"), std::string::npos) << error;
}

TEST(HostileScene, NestingUpToTheLimitLoads) {
  // Each level of children is two levels of JSON: an object in an array.
  TestGame game({Probe::registerIt});
  // The outer object, the objects array and the leaf take three levels, and each wrapper two. For
  // a limit of 256 that makes depth 126, which is 3 + 2 * 126 = 255 levels; 127 wrappers would
  // need 257.
  const int depth = (Limits::kMaxNestingDepth - 3) / 2;
  ASSERT_EQ(game.tryLoadJson(nestedChildren(depth)), "");
  // The wrappers plus the leaf.
  EXPECT_EQ(game.engine().world().objectCount(), static_cast<size_t>(depth + 1));
}

TEST(HostileScene, DeepHierarchiesBuiltInMemoryStopAtTheLimit) {
  // Copies and prefabs build from JSON values, not text: the builder counts levels itself.
  TestGame game({Probe::registerIt});
  game.loadJson(R"({"name":"Before","objects":[{"name":"Kept"}]})");
  nlohmann::json node = {{"name", "Leaf"}};
  // Wraps from the leaf outwards in a loop, moving the tree built so far into its new parent. The
  // limit here is on objects, not on JSON levels, and the tree ends up 11 objects past it.
  for (int i = 0; i < Limits::kMaxNestingDepth + 10; ++i) node = {{"name", "N"}, {"children", {std::move(node)}}};
  SceneLoader::Result r = game.engine().scenes().loader().buildObject(node, "deep copy");
  EXPECT_NE(r.error.find("objects nested at most 256 deep"), std::string::npos) << r.error;
  // Refusal is all or nothing: no roots are handed back and the world keeps its one object.
  EXPECT_TRUE(r.roots.empty());
  EXPECT_EQ(game.engine().world().objectCount(), 1u);
}

TEST(HostileScene, ErrorMessagesQuoteOnlyTheStartOfAValue) {
  TestGame game({Probe::registerIt});
  // About a million characters of valid JSON, so the length is the only unusual thing about it.
  const std::string big = "[" + repeat("123456789,", 100'000) + "0]";
  // The same array is tried as a built-in field of the object and, wrapped in an object, as a
  // field of a component.
  for (const std::string& scene : {R"({"name":"S","objects":[{"name":"A","position":)" + big + "}]}",
                                   probeWith("offset", R"({"a":)" + big + "}")}) {
    const std::string error = game.tryLoadJson(scene);
    EXPECT_NE(error.find("[x, y, z], not "), std::string::npos) << error.substr(0, 300);
    EXPECT_LT(error.size(), 400u);
  }
}

TEST(BoundedJsonText, ExcerptsAreShortAndDepthIsCountedOutsideStrings) {
  using nlohmann::json;
  EXPECT_EQ(BoundedJson::excerpt(json::parse(R"({"a":[1,2,{"b":null}],"c":"x"})")),
            R"({"a":[1,2,{"b":null}],"c":"x"})");
  // The limit counts characters of the text, not elements: four of them are "[1,2", and the dots
  // come on top.
  EXPECT_EQ(BoundedJson::excerpt(json::array({1, 2, 3, 4}), 4), "[1,2...");
  EXPECT_EQ(BoundedJson::excerpt(json::array()), "[]");
  // The real depth is 1. The second string starts with an escaped quote, which must not end it, or
  // its brackets would count.
  EXPECT_TRUE(BoundedJson::depthWithin(R"(["[[[[", "\"[[[["])", 2));
  EXPECT_FALSE(BoundedJson::depthWithin("[[[", 2));
  // Surplus closing brackets must not upset the count: the two openers after them still make a
  // depth of no more than 2.
  EXPECT_TRUE(BoundedJson::depthWithin("]]]]][[", 2));
}

// The scene-facing description of the diggers and unloaders: the fields their scenes store,
// in order, with the six arm fields every one of them shares.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "missions/MissionComponents.h"
#include "platform/Registry.h"

namespace {

using Names = std::vector<std::string>;

// The first four names come ahead of the six arm fields, which run from Hand to vehcile. The test
// compares whole vectors, so order and spelling both count, odd spellings included.
const Names kArm = {"Tag", "events", "after", "Lock", "Hand", "mesh", "pickmesh", "arm", "elbow", "vehcile"};

// One class as the registry should describe it; ops is the full list in registration order, not a
// subset.
struct Described {
  const char* type;
  Names own;  // the fields after the shared ones
  Names ops;
};

Names fieldsOf(const ClassInfo& info) {
  Names out;
  for (const FieldInfo& f : info.fields) out.push_back(f.name);
  return out;
}

Names opsOf(const ClassInfo& info) {
  Names out;
  for (const OpInfo& op : info.ops) out.push_back(op.name);
  return out;
}

}  // namespace

TEST(ArmObjectives, EachClassDescribesTheSharedArmFieldsThenItsOwn) {
  Registry registry;
  registerMissionComponents(registry);
  const Names digOps = {"setcount", "onoff", "onoffmesh"};
  const Names unloadOps = {"setcount", "onoff", "latelevelcomplete"};
  const Names unload = {"dirt", "particle", "loaderparticle", "DH", "gm"};
  const Names unloadMore = {"dirt", "particle", "loaderparticle", "DH", "gm", "processcomplete", "finalDigObjects"};
  // The expected field list is kArm with the class's own names appended, so dighole must describe
  // 10 + 3 = 13 fields.
  const Described classes[] = {
      {"dighole", {"PD", "arrow_1", "RA"}, digOps},
      {"digholepipe", {"PD", "arrow_1", "RA"}, digOps},
      {"housedighole", {"PD", "arrow_1", "RA"}, digOps},
      {"PickStones", {"PD"}, digOps},
      {"Placedirt", unload, {"setcount", "onoff"}},
      {"placedirtpipe",
       {"dirt", "particle", "loaderparticle", "DH", "gm", "processcomplete", "finalDigObjects", "placings", "picks",
        "extrapicks", "extraplace"},
       {"setcount", "onoff", "latelevelcomplete", "Extraplace"}},
      {"placehousedirt", unloadMore, unloadOps},
      {"placestones", unloadMore, unloadOps},
  };
  for (const Described& d : classes) {
    SCOPED_TRACE(d.type);
    const ClassInfo* info = registry.find(d.type);
    // Asserted because info is dereferenced below. A class that isn't registered ends the whole
    // test here, leaving the classes after it unchecked.
    ASSERT_NE(info, nullptr);
    Names expected = kArm;
    expected.insert(expected.end(), d.own.begin(), d.own.end());
    EXPECT_EQ(fieldsOf(*info), expected);
    EXPECT_EQ(opsOf(*info), d.ops);
    // count isn't among the expected fields above, so it is looked up separately, through
    // findClassField.
    ASSERT_NE(info->findClassField("count"), nullptr);
  }
}

// The soil levels played with a player's controls: the dig chain leaves a real hole at the dig
// spot and the unloads a real pile on the dump frame, and no soil is lost on the way.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/GameComponents.h"
#include "app/GameModules.h"
#include "app/Playthrough.h"
#include "engine/driver/Driver.h"
#include "engine/runtime/SceneDirector.h"
#include "engine/terrain/Heightfield.h"
#include "platform/DeformableTerrain.h"
#include "platform/MeshRenderer.h"
#include "platform/PrefsStore.h"
#include "support/TestGame.h"

namespace {

// Plays level `level` by its script from the save a player has when it comes up (as the
// playthrough of every level does): earlier levels done, the machine where the script starts.
class LevelSoil : public ::testing::TestWithParam<int> {
 protected:
  void play(int level) {
    playing = level;
    nlohmann::json script;
    std::string error;
    const std::string path =
        std::string(BACKHOE_SOURCE_DIR) + "/tests/playthrough/level" + std::to_string(level) + ".json";
    ASSERT_TRUE(Playthrough::readScript(path, script, error)) << error;
    const nlohmann::json start = script.value("start", nlohmann::json::object());
    PrefsStore::setInt("level", level);
    PrefsStore::setInt("levelUnlock", level);
    for (int n = 1; n < level; ++n) PrefsStore::setInt("Level" + std::to_string(n), 1);
    if (!start.value("fresh", false)) {
      for (int n = level; n <= 10; ++n) PrefsStore::setInt("Level" + std::to_string(n), 0);
      PrefsStore::setInt("Level", 0);
      PrefsStore::setInt("id", 1);
      PrefsStore::setInt("key", 1);
      PrefsStore::setFloat("px", start.value("x", 0.0f));
      PrefsStore::setFloat("py", -7.42f);
      PrefsStore::setFloat("pz", start.value("z", 0.0f));
      PrefsStore::setFloat("ry", start.value("yaw", 0.0f));
    }
    modules.connect(driver);
    ASSERT_EQ(game.engine().scenes().loadNow("Game"), "");
    // The script in parts, each ending with an unload (the wait after the swing over the
    // frame), so the site can be looked at after each load.
    const nlohmann::json& steps = script["steps"];
    nlohmann::json part = script;
    part["steps"] = nlohmann::json::array();
    bool swung = false;  // over the frame, in this part
    for (size_t i = 0; i < steps.size(); ++i) {
      part["steps"].push_back(steps[i]);
      swung |= steps[i].value("keys", "") == "l";
      const bool last = i + 1 == steps.size();
      if (!last && !(swung && steps[i].value("do", "") == "wait")) continue;
      Playthrough run(driver);
      const bool complete = run.run(part, error);
      if (last) {
        ASSERT_TRUE(complete) << error;
      }
      if (swung) afterUnload();
      swung = false;
      part["steps"] = nlohmann::json::array();
    }
  }

  // What the site shows after each unload: the depth of the hole and the height of the pile.
  struct Site {
    float hole, pile;  // m^3 below the ground at the dig spot, m above it on the frame
  };
  std::vector<Site> sites;
  int playing = 0;  // the level

  void afterUnload();

  TestGame game{{registerGameComponents}};
  GameModules modules{game.engine()};
  Driver driver{game.engine()};
};

}  // namespace

namespace {

constexpr float Flat = -7.5f;  // the ground around the patches

// The lowest and highest ground over a spot's footprint (a square of `half` metres).
float lowest(const DeformableTerrain& t, Vec3 at, float half) {
  float h = 1e9f;
  for (float dx = -half; dx <= half; dx += 0.1f)
    for (float dz = -half; dz <= half; dz += 0.1f) h = std::min(h, t.heightAt(at.x + dx, at.z + dz));
  return h;
}

float highest(const DeformableTerrain& t, Vec3 at, float half) {
  float h = -1e9f;
  for (float dx = -half; dx <= half; dx += 0.1f)
    for (float dz = -half; dz <= half; dz += 0.1f) h = std::max(h, t.heightAt(at.x + dx, at.z + dz));
  return h;
}

// The volume of the hole below the flat ground over a spot's footprint, m^3.
float holeVolume(const DeformableTerrain& t, Vec3 at, float half) {
  float v = 0.0f;
  for (float dx = -half; dx <= half; dx += 0.1f)
    for (float dz = -half; dz <= half; dz += 0.1f) v += std::max(Flat - t.heightAt(at.x + dx, at.z + dz), 0.0f) * 0.01f;
  return v;
}

}  // namespace

void LevelSoil::afterUnload() {
  const std::string base = "/Levels/Level" + std::to_string(playing);
  const DeformableTerrain& ground = game.component<DeformableTerrain>("/Terrain/Level" + std::to_string(playing));
  const Vec3 dig = game.object(base + "/DigSpot").position(), dump = game.object(base + "/DumpSpot").position();
  sites.push_back({holeVolume(ground, dig, 1.0f), highest(ground, dump, 1.0f) - Flat});
}

TEST_P(LevelSoil, TheDigsLeaveAHoleAndTheUnloadsAPileAndNoSoilIsLost) {
  const int level = GetParam();
  play(level);
  const std::string base = "/Levels/Level" + std::to_string(level);
  const DeformableTerrain& ground = game.component<DeformableTerrain>("/Terrain/Level" + std::to_string(level));
  const Vec3 dig = game.object(base + "/DigSpot").position(), dump = game.object(base + "/DumpSpot").position();

  // Each load takes a bucketful more out of the hole and heaps the pile higher.
  ASSERT_EQ(sites.size(), 3u) << "three unloads";
  for (size_t k = 0; k < sites.size(); ++k) {
    EXPECT_GT(sites[k].hole - (k ? sites[k - 1].hole : 0.0f), 0.2f) << "load " << k + 1;
    EXPECT_GT(sites[k].pile - (k ? sites[k - 1].pile : 0.0f), 0.05f) << "load " << k + 1;
  }
  EXPECT_NEAR(sites.back().hole, ground.dugVolume, 0.02f) << "all of it from the dig spot";
  EXPECT_LT(lowest(ground, dig, 1.0f), Flat - 0.4f) << "a hole at the dig spot";
  EXPECT_GT(highest(ground, dump, 1.0f), Flat + 0.3f) << "a pile on the dump frame";
  EXPECT_NEAR(ground.heightAt(dig.x, dig.z + 3.5f), Flat, 1e-4f) << "the ground beside them untouched";
  // Three bucketfuls, all unloaded at the pad: what the ground lost is what it got back.
  EXPECT_GT(ground.dugVolume, 0.6f);
  EXPECT_NEAR(ground.dugVolume, ground.carriedVolume + ground.dumpedVolume, 0.01f * ground.dugVolume);
  EXPECT_NEAR(ground.field()->volume(), -ground.carriedVolume, 0.01f * ground.dugVolume);

  // The scene's one terrain object answers for its patches, as a player's tools ask it.
  auto ask = [&](const std::string& line) { return nlohmann::json::parse(driver.handle(line))["value"]; };
  const std::string at = "[" + std::to_string(dig.x) + "," + std::to_string(dig.z) + "]";
  EXPECT_NEAR(
      ask(R"({"cmd":"call","object":"/Terrain","component":"DeformableTerrain","op":"heightAt","args":)" + at + "}")
          .get<float>(),
      ground.heightAt(dig.x, dig.z), 1e-4f);
  const std::pair<const char*, float> figures[] = {
      {"dugVolume", ground.dugVolume}, {"carriedVolume", ground.carriedVolume}, {"dumpedVolume", ground.dumpedVolume}};
  for (const auto& [field, value] : figures)
    EXPECT_NEAR(ask(std::string(R"({"cmd":"get","object":"/Terrain","component":"DeformableTerrain","field":")") +
                    field + "\"}")
                    .get<float>(),
                value, 1e-5f)
        << field << ": only this level's patch has been dug";

  // The stand-ins for the hole and the pile are kept for the missions, unseen.
  EXPECT_FALSE(game.component<MeshRenderer>(base + "/DigSpot/Patch").enabled());
  for (int i = 0; i < 6; ++i)
    EXPECT_FALSE(game.component<MeshRenderer>(base + "/DumpSpot/Pile/Heap" + std::to_string(i)).enabled()) << i;
}

namespace {

// How the machine rode along a stretch: its lowest and highest, and the most its nose went up
// or down (the sine).
struct Ride {
  float low = 1e9f, high = -1e9f, pitch = 0.0f;
  void add(const SceneObject& machine) {
    low = std::min(low, machine.position().y);
    high = std::max(high, machine.position().y);
    pitch = std::max(pitch, std::abs((machine.rotation() * Vec3(0, 0, 1)).y));
  }
};

}  // namespace

// Driven across level 1's patch from the yard, the machine feels no step nor seam: it rides
// as level over the soil as over the ground before and after it.
TEST(LevelSoilGround, TheMachineDrivesAcrossAPatchAsOverTheGround) {
  TestGame game{{registerGameComponents}};
  GameModules modules{game.engine()};
  PrefsStore::setInt("level", 1);
  PrefsStore::setInt("levelUnlock", 1);
  ASSERT_EQ(game.engine().scenes().loadNow("Game"), "");
  game.seconds(3.0);  // past the level's fade-in
  SceneObject& machine = game.object("/Backhoe");
  const DeformableTerrain& patch = game.component<DeformableTerrain>("/Terrain/Level1");
  const float x0 = patch.object().position().x, x1 = x0 + patch.sizeX;
  Ride over, beside;
  game.key('w', true);
  for (int i = 0; i < 1500 && machine.position().x < x1 + 6.0f; ++i) {
    game.frames(1);
    const float x = machine.position().x;
    if (x < x0 - 8.0f) continue;                                    // still gathering speed
    (x > x0 - 2.0f && x < x1 + 2.0f ? over : beside).add(machine);  // a wheel on the soil
  }
  game.key('w', false);
  ASSERT_GT(machine.position().x, x1 + 6.0f) << "the machine got across";
  EXPECT_LT(over.high - over.low, 0.01f);
  EXPECT_NEAR(over.low, beside.low, 0.01f);
  EXPECT_NEAR(over.high, beside.high, 0.01f);
  EXPECT_NEAR(over.pitch, beside.pitch, 0.005f) << "no more pitch over the seams";
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelSoil, ::testing::Values(1, 3, 5),
                         [](const auto& test) { return "Level" + std::to_string(test.param); });

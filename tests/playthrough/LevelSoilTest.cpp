// The soil levels played with a player's controls: the dig chain leaves a real hole at the dig
// spot and the unloads a real pile on the dump frame, and no soil is lost on the way.
#include <algorithm>
#include <string>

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

struct SoilLevel {
  int level;
  float fromX, fromZ;  // where the previous level left the machine
};

void PrintTo(const SoilLevel& s, std::ostream* os) { *os << "level " << s.level; }

class LevelSoil : public ::testing::TestWithParam<SoilLevel> {
 protected:
  void play(const SoilLevel& s) {
    PrefsStore::setInt("level", s.level);
    PrefsStore::setInt("levelUnlock", s.level);
    for (int n = 1; n < s.level; ++n) PrefsStore::setInt("Level" + std::to_string(n), 1);
    if (s.level > 1) {
      for (int n = s.level; n <= 10; ++n) PrefsStore::setInt("Level" + std::to_string(n), 0);
      PrefsStore::setInt("Level", 0);
      PrefsStore::setInt("id", 1);
      PrefsStore::setInt("key", 1);
      PrefsStore::setFloat("px", s.fromX);
      PrefsStore::setFloat("py", -7.42f);
      PrefsStore::setFloat("pz", s.fromZ);
      PrefsStore::setFloat("ry", 90);
    }
    modules.connect(driver);
    ASSERT_EQ(game.engine().scenes().loadNow("Game"), "");
    nlohmann::json script;
    std::string error;
    const std::string path =
        std::string(BACKHOE_SOURCE_DIR) + "/tests/playthrough/level" + std::to_string(s.level) + ".json";
    ASSERT_TRUE(Playthrough::readScript(path, script, error)) << error;
    Playthrough run(driver);
    ASSERT_TRUE(run.run(script, error)) << error;
  }

  TestGame game{{registerGameComponents}};
  GameModules modules{game.engine()};
  Driver driver{game.engine()};
};

}  // namespace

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

TEST_P(LevelSoil, TheDigsLeaveAHoleAndTheUnloadsAPileAndNoSoilIsLost) {
  const SoilLevel& s = GetParam();
  play(s);
  const std::string base = "/Levels/Level" + std::to_string(s.level);
  const DeformableTerrain& ground = game.component<DeformableTerrain>("/Terrain/Level" + std::to_string(s.level));
  const Vec3 dig = game.object(base + "/DigSpot").position(), dump = game.object(base + "/DumpSpot").position();
  constexpr float Flat = -7.5f;  // the ground around the patch

  EXPECT_LT(lowest(ground, dig, 1.0f), Flat - 0.4f) << "a hole at the dig spot";
  EXPECT_GT(highest(ground, dump, 1.0f), Flat + 0.3f) << "a pile on the dump frame";
  EXPECT_NEAR(ground.heightAt(dig.x, dig.z + 3.5f), Flat, 1e-4f) << "the ground beside them untouched";
  // Three bucketfuls, all unloaded at the pad: what the ground lost is what it got back.
  EXPECT_GT(ground.dugVolume, 0.6f);
  EXPECT_NEAR(ground.dugVolume, ground.carriedVolume + ground.dumpedVolume, 0.01f * ground.dugVolume);
  EXPECT_NEAR(ground.field()->volume(), -ground.carriedVolume, 0.01f * ground.dugVolume);

  // The stand-ins for the hole and the pile are kept for the missions, unseen.
  EXPECT_FALSE(game.component<MeshRenderer>(base + "/DigSpot/Patch").enabled());
  for (int i = 0; i < 6; ++i)
    EXPECT_FALSE(game.component<MeshRenderer>(base + "/DumpSpot/Pile/Heap" + std::to_string(i)).enabled()) << i;
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelSoil,
                         ::testing::Values(SoilLevel{1, 0, 0}, SoilLevel{3, -16.1f, -32.33f},
                                           SoilLevel{5, 13.9f, -32.33f}),
                         [](const auto& test) { return "Level" + std::to_string(test.param.level); });

// The scripted tree scene: three runs, each a third of the mission.
#include <functional>

#include "FlowGame.h"
#include "flow/MissionUI.h"
#include "flow/scenehandler.h"
#include "platform/HudMarkerManager.h"
#include "platform/Image.h"
#include "platform/MeshCollider.h"
#include "platform/MeshRenderer.h"
#include "platform/Rigidbody.h"
#include "vehicle/RearArron.h"

namespace {

// Runs frames until done() holds, for at most `seconds` of game time; false if it never did.
bool runUntil(TestGame& game, const std::function<bool()>& done, double seconds = 15.0) {
  for (long i = 0; i < std::lround(seconds / 0.02); ++i) {
    if (done()) return true;
    game.frames(1);
  }
  return done();
}

class TreeScene : public ::testing::Test {
 protected:
  void SetUp() override {
    PrefsStore::setInt("level", 3);
    game.loadFile("flow/tree.json");
    game.seconds(2.1);  // the level's fade-in
    for (int n = 1; n <= 3; ++n) {
      trees_[n] = &game.object("/Trees/Tree" + std::to_string(n));
      for (int k = 0; k < 9; ++k) pieces_[n][k] = trees_[n]->child(k);
      stumps_[n] = trees_[n]->child(9);
    }
  }
  scenehandler& handler() { return game.component<scenehandler>("/TreeScene"); }
  MissionUI& briefing() { return game.component<MissionUI>("/Briefing"); }
  RearArron& arm() { return game.component<RearArron>("/Vehicle"); }
  Image& black() { return game.component<Image>("/Canvas/Black"); }
  float fill() { return game.component<Image>("/Canvas/FillBar").fillAmount; }
  // The trees and their pieces as the scene built them (their paths change as they fall).
  SceneObject& tree(int n) { return *trees_[n]; }
  SceneObject& piece(int n, int k) { return *pieces_[n][k]; }
  SceneObject& stump(int n) { return *stumps_[n]; }
  bool on(const std::string& path) { return game.object(path).activeSelf(); }

  bool runUntil(const std::function<bool()>& done, double seconds = 15.0) { return ::runUntil(game, done, seconds); }
  // One whole run on tree n, with the vehicle frozen as the scene's trigger leaves it.
  void run(int n) {
    game.component<Rigidbody>("/Vehicle").setConstraints(Rigidbody::FreezeAll);
    game.object("/SceneCamera").setActive(true);
    game.object("/CameraRig").setActive(false);
    const int before = handler().count;
    handler().treescene(&tree(n));
    ASSERT_TRUE(runUntil([&] { return handler().count != before && !on("/Canvas/Black"); }));
  }

  FlowGame game;
  SceneObject* trees_[4] = {};
  SceneObject* pieces_[4][9] = {};
  SceneObject* stumps_[4] = {};
};

bool sameRotation(Vec3 eulerA, Vec3 eulerB) {
  return std::abs(glm::dot(Math::fromEuler(eulerA), Math::fromEuler(eulerB))) > 0.99999f;
}

TEST_F(TreeScene, CountStartsAtZeroInEveryLevel) {
  game.loadFile("flow/tree.json");
  handler().count = 2;
  game.frames(1);
  EXPECT_EQ(handler().count, 0);
  EXPECT_EQ(handler().obj, &arm());
  EXPECT_EQ(handler().MUI, &briefing());
}

TEST_F(TreeScene, TheArmTakesTheTreeThenThePiecesFallInTwoWaves) {
  handler().treescene(&tree(1));
  EXPECT_EQ(arm().myRotation_Arrow4, Vec3(170.0f, -76.77301f, 0.0f));
  EXPECT_TRUE(sameRotation(game.object("/Vehicle/Arrow4").localEulerAngles(), {170.0f, -76.77301f, 0.0f}));

  ASSERT_TRUE(runUntil([&] { return on("/Particles"); }));
  EXPECT_EQ(tree(1).parent(), &game.object("/Vehicle/TreeArm/TreeArm2/Holder"));
  EXPECT_NEAR(tree(1).localPosition().x, -0.3891476f, 1e-4f);
  EXPECT_EQ(arm().myRotation_Arrow1, Vec3(0.0f));
  EXPECT_TRUE(sameRotation(tree(1).localEulerAngles(), {9.732f, 13.424f, 101.726f})) << "turned at once";

  // First wave: pieces 0 to 3, half a second apart.
  ASSERT_TRUE(runUntil([&] { return piece(1, 0).parent() == nullptr; }));
  EXPECT_EQ(piece(1, 1).parent(), &tree(1));
  EXPECT_NE(piece(1, 0).getComponent<Rigidbody>(), nullptr);
  EXPECT_TRUE(piece(1, 0).getComponent<MeshCollider>()->convex);
  game.seconds(0.26);
  EXPECT_EQ(piece(1, 1).parent(), &tree(1));
  game.seconds(0.26);
  EXPECT_EQ(piece(1, 1).parent(), nullptr);
  EXPECT_EQ(piece(1, 2).parent(), &tree(1));
  game.seconds(1.0);
  EXPECT_EQ(piece(1, 3).parent(), nullptr);

  // Second wave: the next five, from a second after the tree's first swing.
  EXPECT_EQ(piece(1, 4).parent(), &tree(1));
  ASSERT_TRUE(runUntil([&] { return piece(1, 4).parent() == nullptr; }));
  EXPECT_EQ(piece(1, 5).parent(), &tree(1));
  EXPECT_TRUE(piece(1, 4).getComponent<MeshRenderer>()->enabled());
  game.seconds(3.9);
  EXPECT_TRUE(piece(1, 4).getComponent<MeshRenderer>()->enabled());
  EXPECT_EQ(piece(1, 8).parent(), nullptr);
  game.seconds(0.2);
  EXPECT_FALSE(piece(1, 4).getComponent<MeshRenderer>()->enabled()) << "vanishes 4 s after falling";
  EXPECT_FALSE(piece(1, 0).getComponent<MeshRenderer>()->enabled());
  EXPECT_EQ(stump(1).parent(), &tree(1));
  EXPECT_EQ(tree(1).child(0), &stump(1)) << "the stump is the tree's first child at reset";
}

TEST_F(TreeScene, TheResetFillsTheBarWhileTheBlackFadesBack) {
  handler().treescene(&tree(1));
  ASSERT_TRUE(runUntil([&] { return on("/Canvas/Black"); }));
  EXPECT_EQ(tree(1).parent(), nullptr) << "the trunk fell";
  EXPECT_NE(tree(1).getComponent<Rigidbody>(), nullptr);
  EXPECT_FALSE(on("/Particles"));
  ASSERT_TRUE(runUntil([&] { return handler().count == 1; }));
  game.seconds(0.5);
  EXPECT_NEAR(black().color.a, 0.5f, 0.03f);
  EXPECT_NEAR(fill(), 1.0f / 6.0f, 0.02f);
  ASSERT_TRUE(runUntil([&] { return !on("/Canvas/Black"); }, 0.6));
  EXPECT_FLOAT_EQ(fill(), 1.0f / 3.0f);
}

TEST_F(TreeScene, AfterTheFirstAndSecondRunsTheBriefingOpensAgain) {
  for (int n = 1; n <= 2; ++n) {
    run(n);
    EXPECT_FLOAT_EQ(fill(), n / 3.0f);
    EXPECT_TRUE(briefing().active) << "run " << n;
    EXPECT_EQ(briefing().currentPage, 0);
    EXPECT_TRUE(on("/Canvas/BriefingPanel"));
    EXPECT_EQ(game.component<Image>("/Canvas/BriefingPanel").sprite.id, "briefing-3");
    EXPECT_EQ(game.component<Rigidbody>("/Vehicle").constraints, 0) << "released";
    EXPECT_TRUE(on("/CameraRig"));
    EXPECT_FALSE(on("/SceneCamera"));
    EXPECT_TRUE(stump(n).activeSelf());
    EXPECT_EQ(tree(n).getComponent<MeshCollider>(), nullptr);
    EXPECT_EQ(arm().myRotation_Arrow4, Vec3(170.0f, 0.0f, 0.0f));
    EXPECT_FALSE(on("/Canvas/LevelComplete"));
  }
}

TEST_F(TreeScene, TheThirdRunCompletesTheLevel) {
  run(1);
  run(2);
  game.seconds(6.0);  // the briefing closes itself
  game.clearLog();
  run(3);
  EXPECT_FLOAT_EQ(fill(), 1.0f);
  EXPECT_TRUE(on("/Canvas/LevelComplete"));
  EXPECT_EQ(game.prefInt("Level3"), 1);
  EXPECT_FALSE(game.component<HudMarkerManager>("/Hud").drawing);
  EXPECT_EQ(handler().count, 0);
  EXPECT_FALSE(briefing().active);
  EXPECT_EQ(game.ads(), (std::vector<std::string>{"ShowYS", "ShowBanner"})) << "the completion's, no briefing";
}

// The arm turns linearly; the tree takes its size in the holder with the default ease-out.
TEST_F(TreeScene, TheArmTurnsLinearlyAndTheTreeShrinksEasingOut) {
  SceneObject& treearm = game.object("/Vehicle/TreeArm");
  handler().treescene(&tree(1));
  ASSERT_TRUE(runUntil([&] { return !sameRotation(treearm.localEulerAngles(), {0.0f, 0.0f, 0.0f}); }));
  game.seconds(0.48);  // half of the 1 s turn to (80, 0, 0)
  EXPECT_TRUE(sameRotation(treearm.localEulerAngles(), {40.0f, 0.0f, 0.0f}))
      << treearm.localEulerAngles().x << " degrees";

  ASSERT_TRUE(runUntil([&] { return tree(1).parent() == &game.object("/Vehicle/TreeArm/TreeArm2/Holder"); }));
  const float from = tree(1).localScale().x, to = 0.3287359f;
  game.seconds(0.5);  // half of the 1 s scale
  EXPECT_NEAR(tree(1).localScale().x, from + 0.75f * (to - from), 0.01f);
  game.seconds(0.52);
  EXPECT_NEAR(tree(1).localScale().x, to, 1e-5f);
}

// ---------------------------------------------------------------- a tree scene without its arm parts and overlay

// Only the motion of the missing arm parts and the picture of the missing overlay are lost:
// every step of the run still comes at its time.
class BareTreeScene : public ::testing::Test {
 protected:
  void SetUp() override {
    PrefsStore::setInt("level", 3);
    game.loadFile("flow/tree_bare.json");
    game.seconds(2.1);
    tree_ = &game.object("/Tree");
    firstPiece_ = tree_->child(0);
  }
  scenehandler& handler() { return game.component<scenehandler>("/TreeScene"); }
  MissionUI& briefing() { return game.component<MissionUI>("/Briefing"); }
  bool on(const std::string& path) { return game.object(path).activeSelf(); }

  FlowGame game;
  SceneObject* tree_ = nullptr;
  SceneObject* firstPiece_ = nullptr;
};

TEST_F(BareTreeScene, TheMissingArmPartsKeepTheirTurningTime) {
  handler().treescene(tree_);
  EXPECT_TRUE(game.logged("scenehandler: arrow_1 is not set on /TreeScene"));
  // arrow_1 and treearm turn 1 s each before the tree is taken.
  game.seconds(1.9);
  EXPECT_EQ(tree_->parent(), nullptr);
  EXPECT_FALSE(on("/Particles"));
  game.seconds(0.2);
  EXPECT_EQ(tree_->parent(), &game.object("/Vehicle/Holder"));
  EXPECT_TRUE(on("/Particles"));
  // treearm2 turns 2 s before the first piece falls.
  game.seconds(1.8);
  EXPECT_EQ(firstPiece_->parent(), tree_);
  game.seconds(0.3);
  EXPECT_EQ(firstPiece_->parent(), nullptr);
}

TEST_F(BareTreeScene, TheResetKeepsBothFadesWithoutTheOverlay) {
  handler().treescene(tree_);
  ASSERT_TRUE(runUntil(game, [&] { return tree_->parent() == nullptr && tree_->getComponent<Rigidbody>(); }))
      << "the trunk never fell";
  // 1 s wait, 1 s fade to black, then the reset.
  game.seconds(1.9);
  EXPECT_TRUE(game.logged("scenehandler: gm.blackscreen is not set on /TreeScene"));
  EXPECT_EQ(handler().count, 0);
  game.seconds(0.2);
  EXPECT_EQ(handler().count, 1);
  EXPECT_EQ(game.component<Rigidbody>("/Vehicle").constraints, 0) << "released";
  // 1 s fade back, then the briefing.
  game.seconds(0.7);
  EXPECT_FALSE(briefing().active);
  game.seconds(0.3);
  EXPECT_TRUE(briefing().active);
  EXPECT_FLOAT_EQ(game.component<Image>("/Canvas/FillBar").fillAmount, 1.0f / 3.0f);
}

}  // namespace

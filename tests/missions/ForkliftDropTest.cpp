// The forklift's drop: the load slides onto its slot linearly while it turns with the tween
// package's default ease-out, so midway through the second the turn is ahead of the slide.

#include "missions/forklifterpick.h"

#include "missions/MissionTest.h"

namespace {

// The angle of the turn from one rotation to the other, in degrees.
float degreesBetween(Quat a, Quat b) {
  return glm::degrees(2.0f * std::acos(std::min(1.0f, std::abs(glm::dot(a, b)))));
}

class ForkliftDrop : public MissionTest {
 protected:
  void SetUp() override { load("lifting.json"); }
};

TEST_F(ForkliftDrop, TheLoadTurnsEasingOutWhileItSlidesLinearly) {
  SceneObject& load = at("/Load0");
  game.triggerEnter("/Fork", load.path());
  game.seconds(1.02);  // seated on the fork, turned a quarter from the first slot
  game.triggerEnter("/DropArea", load.path());
  ASSERT_EQ(load.parent(), &at("/DropArea"));
  const SceneObject& slot = at("/DropArea/Slot0");
  const Quat fromTurn = load.localRotation(), toTurn = slot.localRotation();
  const Vec3 fromPlace = load.localPosition(), toPlace = slot.localPosition();
  ASSERT_GT(degreesBetween(fromTurn, toTurn), 60.0f) << "the fixture must turn the load visibly";

  game.seconds(0.5);
  // Half the time: three quarters of the turn (ease-out quadratic), half of the slide.
  EXPECT_LT(degreesBetween(load.localRotation(), glm::slerp(fromTurn, toTurn, 0.75f)), 1.0f);
  EXPECT_VEC3_NEAR(load.localPosition(), fromPlace + 0.5f * (toPlace - fromPlace), 0.02f);

  game.seconds(0.52);
  EXPECT_LT(degreesBetween(load.localRotation(), toTurn), 0.05f);
  EXPECT_VEC3_NEAR(load.localPosition(), toPlace, 1e-4f);
}

TEST_F(ForkliftDrop, APickWithoutASeatKeepsItsSecondBeforeMiddleRuns) {
  get<forklifterpick>("/Fork").placeobj = nullptr;
  game.triggerEnter("/Fork", "/Load0");
  game.seconds(0.9);
  EXPECT_FALSE(at("/Flags/PickMiddle").activeSelf()) << "only the seating motion goes, not its time";
  game.seconds(0.2);
  EXPECT_TRUE(at("/Flags/PickMiddle").activeSelf());
}

}  // namespace

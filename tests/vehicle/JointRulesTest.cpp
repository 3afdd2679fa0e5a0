// The shared motion rules: slide step, clamped joint step, piston pair alignment.
#include <cmath>

#include "VehicleTestSupport.h"
#include "platform/SceneObject.h"
#include "vehicle/JointRules.h"

using namespace vehicle_test;

namespace {

struct SlideCase {
  const char* name;
  Vec3 from, to;
  float maxDistance;
  Vec3 expected;
};

class SlideStep : public ::testing::TestWithParam<SlideCase> {};

TEST_P(SlideStep, MovesAlongTheLineAndNeverOvershoots) {
  const SlideCase& c = GetParam();
  const Vec3 p = JointRules::moveTowards(c.from, c.to, c.maxDistance);
  EXPECT_TRUE(near(p, c.expected, 1e-5f)) << c.name;
  // A step may not end farther from the target than it began; the small allowance covers rounding
  // in the two lengths.
  EXPECT_LE(glm::length(p - c.to), glm::length(c.from - c.to) + 1e-6f) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SlideStep,
    ::testing::Values(SlideCase{"far: one step along the line", {0, 0, 0}, {3, 4, 0}, 1.0f, {0.6f, 0.8f, 0}},
                      SlideCase{"exactly one step away: lands on it", {0, 0, 0}, {0, 0, -2}, 2.0f, {0, 0, -2}},
                      SlideCase{"closer than a step: lands on it", {1, 1, 1}, {1, 1.1f, 1}, 0.5f, {1, 1.1f, 1}},
                      SlideCase{"already there: stays", {2, 0, 0}, {2, 0, 0}, 0.3f, {2, 0, 0}},
                      SlideCase{"zero step: stays", {0, 0, 0}, {1, 0, 0}, 0.0f, {0, 0, 0}}),
    [](const auto& test) { return caseName(test.param.name); });

struct JointCase {
  const char* name;
  Vec3 stored;
  // 0, 1 and 2 select x, y and z; another value steps no angle.
  int axis;
  float direction;
  float minimum, maximum;
  Vec3 expected;  // 50 degrees/s for 0.02 s: steps of 1 degree
};

class ClampedJointStep : public ::testing::TestWithParam<JointCase> {
 protected:
  // The tests do not use it by name, but it has to exist before the body creates its scene object.
  TestGame game{{registerVehicleComponents}};
};

TEST_P(ClampedJointStep, StepsOneStoredAngleClampsAfterTheStepAndAppliesAllThree) {
  const JointCase& c = GetParam();
  SceneObject& node = SceneObject::create("Joint");
  node.setLocalEulerAngles({5, 6, 7});  // overwritten: the node always takes the stored angles
  // The step writes the new angle back through this argument, so it works on a copy of the
  // constant case.
  Vec3 stored = c.stored;
  JointRules::clampedJointStep(node, stored, c.axis, c.direction, 50.0f, c.minimum, c.maximum, 0.02f);
  EXPECT_TRUE(near(stored, c.expected, 1e-4f)) << c.name;
  // Rotations are compared instead of angles, because one rotation can be read back as different
  // Euler triples.
  EXPECT_TRUE(sameRotation(node.localRotation(), Math::fromEuler(c.expected))) << c.name;
}

// The clamp follows the step and knows nothing of wrapping. 59.5 steps to 60.5 and is cut to 60;
// 350 steps to 351 and also becomes 60, although as a rotation it lies near -10, inside the
// bounds. Below the range the clamp even reverses the motion: 2 steps down to 1 and ends at 10.
INSTANTIATE_TEST_SUITE_P(
    Cases, ClampedJointStep,
    ::testing::Values(JointCase{"x up", {20, 0, 0}, 0, +1, 10, 60, {21, 0, 0}},
                      JointCase{"x down", {20, 0, 0}, 0, -1, 10, 60, {19, 0, 0}},
                      JointCase{"y only, x and z as stored", {3, 30, 4}, 1, +1, 0, 90, {3, 31, 4}},
                      JointCase{"z only", {0, 0, 30}, 2, -1, 0, 90, {0, 0, 29}},
                      JointCase{"at the upper bound: held there", {0, 60, 0}, 1, +1, 10, 60, {0, 60, 0}},
                      JointCase{
                          "half a step below the bound: clamped onto it", {59.5f, 0, 0}, 0, +1, 10, 60, {60, 0, 0}},
                      JointCase{"outside the bounds: snaps to the bound", {350, 0, 0}, 0, +1, -30, 60, {60, 0, 0}},
                      JointCase{"below the bounds stepping down: snaps up", {2, 0, 0}, 0, -1, 10, 60, {10, 0, 0}},
                      JointCase{"axis outside 0..2: nothing steps", {20, 1, 2}, 5, +1, 10, 60, {20, 1, 2}}),
    [](const auto& test) { return caseName(test.param.name); });

::testing::AssertionResult faces(const SceneObject& from, const SceneObject& to) {
  // The two objects must stand apart, since normalising a zero vector has no useful result. A NaN
  // cosine fails the comparison below and is therefore reported as a failure.
  const Vec3 want = glm::normalize(to.position() - from.position());
  const float cosine = glm::dot(from.forward(), want);
  if (cosine > 0.99999f) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << from.name() << " is off by acos(" << cosine << ")";
}

TEST(PistonPair, EachHalfFacesTheOtherAndKeepsItsUpSide) {
  TestGame game{{registerVehicleComponents}};
  SceneObject& p = SceneObject::create("P");
  SceneObject& q = SceneObject::create("Q");
  p.setPosition({0, 0, 0});
  // The line rises 1 over 2, about 27 degrees, which leaves the up vector a y of roughly 0.89. The
  // threshold of 0.8 leaves room for the small roll but catches a half that has turned over.
  q.setPosition({0, 1, 2});
  p.setLocalEulerAngles({0, 0, 10});  // rolled a little: the roll stays on its side
  JointRules::alignPair(&p, &q);
  EXPECT_TRUE(faces(p, q));
  EXPECT_TRUE(faces(q, p));
  EXPECT_GT(p.up().y, 0.8f);
  EXPECT_GT(q.up().y, 0.8f);
}

TEST(PistonPair, AHalfPointingAlongItsOwnUpStillTurnsCleanly) {
  TestGame game{{registerVehicleComponents}};
  SceneObject& p = SceneObject::create("P");
  SceneObject& q = SceneObject::create("Q");
  q.setPosition({0, 3, 0});  // straight above: the up hint alone would leave the turn undefined
  JointRules::alignPair(&p, &q);
  EXPECT_TRUE(faces(p, q));
  // The way back points straight down, so this half meets the same parallel up vector from the
  // opposite side.
  EXPECT_TRUE(faces(q, p));
  EXPECT_FALSE(std::isnan(p.localRotation().w));
  EXPECT_FALSE(std::isnan(q.localRotation().w));
}

TEST(PistonPair, IsSkippedUnlessBothHalvesAreSet) {
  TestGame game{{registerVehicleComponents}};
  SceneObject& p = SceneObject::create("P");
  // A turned pose makes the check meaningful: a reset to no rotation would show. The two calls
  // then leave out one half each, in either position.
  p.setLocalEulerAngles({0, 45, 0});
  const Quat before = p.localRotation();
  JointRules::alignPair(&p, nullptr);
  JointRules::alignPair(nullptr, &p);
  EXPECT_TRUE(sameRotation(p.localRotation(), before));
}

}  // namespace

// The on-screen steering wheel (pointer rules, spring-back, the real UI path) and the spinner.
#include "VehicleTestSupport.h"
#include "engine/ui/UiSystem.h"
#include "platform/EventTrigger.h"
#include "platform/RectTransform.h"
#include "platform/SceneObject.h"
#include "platform/WheelCollider.h"
#include "vehicle/CarControllerEX.h"
#include "vehicle/WheelMover.h"
#include "vehicle/editSteer.h"

using namespace vehicle_test;

namespace {

// The wheel's centre in the pointer rule's pixels (origin bottom left).
const Vec2 Centre{640, 360};
// Each point lies 100 pixels from the centre, a quarter turn from its neighbours. Since y grows
// upwards, Above has the larger y.
const Vec2 Above{640, 460}, Right{740, 360}, Left{540, 360}, Below{640, 260};

// Pointer events are mostly passed straight to the wheel component, without a UI module, so the
// fixture itself has to tell the wheel where its picture is on the screen.
class SteeringWheel : public ::testing::Test {
 protected:
  void SetUp() override {
    game.loadFile("vehicle/steering_wheel.json");
    game.frames(1);
    // Needs the frame before it, because rectT is set when the component starts. The rectangle is
    // 240 pixels square with Centre in its middle.
    wheel().rectT->setScreenPlacement(Centre, Vec4(520, 240, 760, 480));
  }
  editSteer& wheel() { return game.component<editSteer>("/Steering"); }
  CarControllerEX& car() { return game.component<CarControllerEX>("/Car"); }

  TestGame game{{registerVehicleComponents}};
};

// The scene's picture must end up with one press handler, not several, and the calls must go to
// the object that holds the component, not to the picture.
TEST_F(SteeringWheel, StartWiresThePicturesPointerEvents) {
  EXPECT_EQ(wheel().rectT, game.object("/Canvas/Wheel").getComponent<RectTransform>());
  EventTrigger* trigger = game.object("/Canvas/Wheel").getComponent<EventTrigger>();
  ASSERT_NE(trigger, nullptr);
  ASSERT_EQ(trigger->pointerDown.size(), 1u);
  EXPECT_EQ(trigger->pointerDown.calls[0].call, "editSteer.PressEvent");
  EXPECT_EQ(trigger->drag.calls[0].call, "editSteer.DragEvent");
  EXPECT_EQ(trigger->pointerUp.calls[0].call, "editSteer.ReleaseEvent");
  EXPECT_EQ(trigger->pointerUp.calls[0].target, &game.object("/Steering"));
}

struct DragCase {
  const char* name;
  Vec2 press;
  std::vector<Vec2> drags;
  float angle;  // wheelAngle afterwards
  float steer;  // the controller's steer afterwards (it starts at 0.5: untouched shows)
};

// The fixture is already a test class, so only the parameter interface is added. TestWithParam
// would bring in a second test base.
class DragRule : public SteeringWheel, public ::testing::WithParamInterface<DragCase> {};

// The angle builds up from the change between successive points, while the steer depends only on
// the side where the last point lies.
TEST_P(DragRule, SteersAllOrNothingByTheSideOfTheCentre) {
  const DragCase& c = GetParam();
  car().steer = 0.5f;
  wheel().PressEvent(c.press);
  EXPECT_TRUE(wheel().wheelBeingHeld);
  EXPECT_EQ(wheel().centerPoint, Centre);
  for (Vec2 q : c.drags) wheel().DragEvent(q);
  EXPECT_NEAR(wheel().wheelAngle, c.angle, 1e-3f) << c.name;
  EXPECT_FLOAT_EQ(car().steer, c.steer) << c.name;
}

// In the dead zone case (650, 360) is 10 pixels from the centre, so nothing turns, but the
// reference moves to 90 degrees and the drag to Right then adds 0. In the last case the points
// stand at 90, 135, about 179.4, about 180.6 and 225 degrees clockwise from the top. The total is
// held at 200, and the steer is -1 because x = 569 is left of 640.
INSTANTIATE_TEST_SUITE_P(
    Cases, DragRule,
    ::testing::Values(DragCase{"clockwise to the right: +1", Above, {Right}, 90, 1},
                      DragCase{"anticlockwise to the left: -1", Above, {Left}, -90, -1},
                      DragCase{"exactly above counts as left", Right, {Above}, 90, -1},
                      DragCase{"exactly below counts as left", Right, {Below}, -90, -1},
                      DragCase{"within 20 pixels: nothing", Above, {{650, 370}}, 0, 0.5f},
                      DragCase{"the dead zone updates the reference angle: no jump", Above, {{650, 360}, Right}, 0, 1},
                      DragCase{"the picture stops at 200 degrees",
                               Above,
                               {{740, 360}, {711, 289}, {641, 260}, {639, 260}, {569, 289}},
                               200,
                               -1}),
    [](const auto& test) { return caseName(test.param.name); });

// The release point counts as a last drag, which takes the angle from 45 to 90. The steer is back
// at 0 at once, but the angle stays at 90 because no frame has run to spring it back.
TEST_F(SteeringWheel, ReleaseDragsOnceThenStraightensTheSteering) {
  wheel().PressEvent(Above);
  wheel().DragEvent({711, 431});  // 45 degrees
  wheel().ReleaseEvent(Right);
  EXPECT_NEAR(wheel().wheelAngle, 90.0f, 1e-3f);
  EXPECT_FALSE(wheel().wheelBeingHeld);
  EXPECT_FLOAT_EQ(car().steer, 0.0f);
}

struct SpringCase {
  const char* name;
  float angle;
  int frames;
  float expected;
};

class SpringBack : public SteeringWheel, public ::testing::WithParamInterface<SpringCase> {};

TEST_P(SpringBack, ReturnsAt200DegreesPerSecondAndSnapsTheLastBit) {
  const SpringCase& c = GetParam();
  // Set directly and without a press, so the wheel is free and the spring acts from the next
  // frame.
  wheel().wheelAngle = c.angle;
  game.frames(c.frames, 0.02f);  // 4 degrees per frame
  EXPECT_NEAR(wheel().wheelAngle, c.expected, 1e-3f) << c.name;
  // The picture turns against the sign of the angle: 52 degrees shows as 308.
  EXPECT_NEAR(game.object("/Canvas/Wheel").localEulerAngles().z, Math::wrap360(-c.expected), 1e-2f);
}

// From 101 degrees, 25 frames take off 100 and leave 1. That is less than the 4 degree step, so
// the next frame sets 0 and does not overshoot to -3.
INSTANTIATE_TEST_SUITE_P(Cases, SpringBack,
                         ::testing::Values(SpringCase{"from 100: at 0 in half a second", 100, 25, 0},
                                           SpringCase{"halfway", 100, 12, 52},
                                           SpringCase{"from the left", -60, 10, -20},
                                           SpringCase{"a remainder below one step snaps", 101, 26, 0},
                                           SpringCase{"one step short", 101, 25, 1}),
                         [](const auto& test) { return caseName(test.param.name); });

TEST_F(SteeringWheel, WhileHeldThePictureShowsTheAngleAndStays) {
  wheel().PressEvent(Above);
  wheel().DragEvent(Right);
  game.frames(10);
  EXPECT_NEAR(wheel().wheelAngle, 90.0f, 1e-3f);
  EXPECT_NEAR(game.object("/Canvas/Wheel").localEulerAngles().z, 270.0f, 1e-2f);  // clockwise on screen
  EXPECT_NEAR(wheel().GetAngle(), 90.0f, 1e-3f);
  // The value is the share of the 200 degree limit: 90 / 200 = 0.45.
  EXPECT_NEAR(wheel().GetClampedValue(), 0.45f, 1e-5f);
}

// The same quarter turn as in the direct tests, but sent as screen touches, so it also covers
// layout, hit testing, the wired events and the way from the controller to the wheel collider.
TEST_F(SteeringWheel, AFingerOnTheScreenTurnsTheFrontWheels) {
  UiSystem ui;
  game.engine().addModule(&ui);
  game.frames(1);                                   // lay out: the wheel sits at the centre of the 1280x720 screen
  // The UI counts y from the top: 260 there is 720 - 260 = 460 from the bottom, the point Above.
  ui.pointer({0, PointerPhase::Down, {640, 260}});  // top left origin: above the centre
  game.frames(1);
  EXPECT_TRUE(wheel().wheelBeingHeld);
  EXPECT_NEAR(wheel().centerPoint.x, 640.0f, 0.5f);
  EXPECT_NEAR(wheel().centerPoint.y, 360.0f, 0.5f);
  ui.pointer({0, PointerPhase::Drag, {740, 360}});  // to the right: a quarter turn clockwise
  game.frames(2);
  EXPECT_NEAR(wheel().wheelAngle, 90.0f, 0.5f);
  // Full steer of +1 reaches the front wheel as 30 degrees.
  EXPECT_FLOAT_EQ(game.component<WheelCollider>("/Car/WheelFL").steerAngle, 30.0f);
  ui.pointer({0, PointerPhase::Up, {740, 360}});
  game.frames(2);
  EXPECT_FALSE(wheel().wheelBeingHeld);
  EXPECT_FLOAT_EQ(game.component<WheelCollider>("/Car/WheelFL").steerAngle, 0.0f);
  // The module lives on this function's stack and the engine outlives it, so it has to be taken
  // out before the function returns. The checks above are all EXPECT, which do not return early
  // and skip this.
  game.engine().removeModule(&ui);
}

// ---------------------------------------------------------------------- spinner

TEST_F(SteeringWheel, TheSpinnerTurnsAFixedAnglePerFrameAboutItsOwnAxes) {
  SceneObject& spinner = game.object("/Spinner");
  WheelMover& mover = game.component<WheelMover>("/Spinner");
  // Starts again from no rotation, as the setup frame has already turned the spinner. The
  // quaternion takes w first.
  spinner.setLocalRotation(Quat(1, 0, 0, 0));
  // Three frames at 10 degrees each give the 30 degrees expected below.
  game.frames(3, 0.5f);  // the frame time does not matter
  EXPECT_TRUE(sameRotation(spinner.localRotation(), glm::angleAxis(glm::radians(30.0f), Vec3(1, 0, 0))));

  mover.direction = -1;
  mover.Y = true;
  spinner.setLocalRotation(Quat(1, 0, 0, 0));
  game.frames(1);
  const Quat x = glm::angleAxis(glm::radians(-10.0f), Vec3(1, 0, 0));
  const Quat y = glm::angleAxis(glm::radians(-10.0f), Vec3(0, 1, 0));
  // The product x * y makes the y turn about the axis that x has already tilted. The reverse order
  // would be a different rotation.
  EXPECT_TRUE(sameRotation(spinner.localRotation(), x * y)) << "x first, then y, each about the own axis";
}

}  // namespace
